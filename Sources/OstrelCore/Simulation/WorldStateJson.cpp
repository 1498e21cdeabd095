// WorldState: its saved form, written and read by its field list in this one place.
#include "OstrelCore/Simulation/WorldState.hpp"

#include "OstrelCore/Core/Basics/StoreJson.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Core/Json/TextDecoder.hpp"

namespace om::json {

Value Codec<WorldState>::write(const WorldState& state) { return RecordCodec<WorldState>::write(state); }

WorldState Codec<WorldState>::read(const Value& v) { return RecordCodec<WorldState>::read(v); }

void Codec<WorldState>::readFromText(TextReader& in, WorldState& state) { text::fields(in, state); }

} // namespace om::json
