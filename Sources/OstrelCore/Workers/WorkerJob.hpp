// WorkerJob: the post a worker is bound to: none, a road segment, a building site, a workplace,
// a geologist's survey centre or a barracks; saved as a one-key object of the case name.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <cstdint>
#include <string_view>
#include <variant>

namespace om {

struct WorkerJob {
    // No post: the worker is on its way back to the hall.
    struct None {
        static constexpr std::string_view caseName = "none";
        friend bool operator==(const None&, const None&) = default;
        static constexpr auto jsonFields() { return json::Fields{}; }
    };
    struct Carrier {
        static constexpr std::string_view caseName = "carrier";
        std::int64_t segment = 0;
        friend bool operator==(const Carrier&, const Carrier&) = default;
        static constexpr auto jsonFields() { return json::Fields{json::field("segment", &Carrier::segment)}; }
    };
    struct Builder {
        static constexpr std::string_view caseName = "builder";
        std::int64_t site = 0;
        friend bool operator==(const Builder&, const Builder&) = default;
        static constexpr auto jsonFields() { return json::Fields{json::field("site", &Builder::site)}; }
    };
    struct Staff {
        static constexpr std::string_view caseName = "staff";
        std::int64_t building = 0;
        friend bool operator==(const Staff&, const Staff&) = default;
        static constexpr auto jsonFields() { return json::Fields{json::field("building", &Staff::building)}; }
    };
    struct Geologist {
        static constexpr std::string_view caseName = "geologist";
        Tile center;
        friend bool operator==(const Geologist&, const Geologist&) = default;
        static constexpr auto jsonFields() { return json::Fields{json::field("center", &Geologist::center)}; }
    };
    struct Soldier {
        static constexpr std::string_view caseName = "soldier";
        std::int64_t barracks = 0;
        friend bool operator==(const Soldier&, const Soldier&) = default;
        static constexpr auto jsonFields() {
            return json::Fields{json::field("barracks", &Soldier::barracks)};
        }
    };

    using Case = std::variant<None, Carrier, Builder, Staff, Geologist, Soldier>;
    Case value;

    static WorkerJob none() { return {None{}}; }
    static WorkerJob carrier(std::int64_t segment) { return {Carrier{segment}}; }
    static WorkerJob builder(std::int64_t site) { return {Builder{site}}; }
    static WorkerJob staff(std::int64_t building) { return {Staff{building}}; }
    static WorkerJob geologist(Tile center) { return {Geologist{center}}; }
    static WorkerJob soldier(std::int64_t barracks) { return {Soldier{barracks}}; }

    template <class C>
    bool is() const {
        return std::holds_alternative<C>(value);
    }
    // The payload when the job is of case C, else null.
    template <class C>
    const C* as() const {
        return std::get_if<C>(&value);
    }

    // Every job but a soldier's.
    bool isCivilian() const { return !is<Soldier>(); }

    friend bool operator==(const WorkerJob&, const WorkerJob&) = default;
};

namespace json {

// {"carrier": {"segment": 12}}, {"none": {}}, …
template <>
struct Codec<WorkerJob> {
    using SavedForm = WorkerJob::Case;
    static Value write(const WorkerJob& job);
    static WorkerJob read(const Value& v);
    static WorkerJob fromSaved(WorkerJob::Case&& job) { return {std::move(job)}; }
};

} // namespace json
} // namespace om
