// WorkerJob: its saved form, the one-key object of its case.
#include "OstrelCore/Workers/WorkerJob.hpp"

#include "OstrelCore/Core/Json/Codec.hpp"

namespace om::json {

Value Codec<WorkerJob>::write(const WorkerJob& job) { return Codec<WorkerJob::Case>::write(job.value); }

WorkerJob Codec<WorkerJob>::read(const Value& v) { return {Codec<WorkerJob::Case>::read(v)}; }

} // namespace om::json
