// The road cross-sections by level.
#include "OstrelModels/Roads/RoadProfile.hpp"

#include "OstrelModels/Ground/RealmGround.hpp"

#include <initializer_list>

namespace om::RoadProfile {

namespace {

Stops make(std::initializer_list<Stop> stops) {
    Stops s;
    for (const Stop& st : stops)
        s.items[s.count++] = st;
    return s;
}

} // namespace

Stops profile(RoadLevel level, bool pad) {
    const float trodden = RealmGround::Surface::earth;
    const float cobbles = RealmGround::Surface::cobbles;
    const float flagstones = RealmGround::Surface::flagstones;
    if (!pad) {
        switch (level) {
        case RoadLevel::trail:
            return make({{0, earth, 0.6f, 0.86f, 0.8f},
                         {0.03f, earth, 0.45f, 0.8f, 0.6f},
                         {0.065f, worn, 0, trodden, 0},
                         {0.115f, worn, 0, trodden, 0},
                         {0.155f, earth, 0.12f, trodden, 0}});
        case RoadLevel::road:
            return make({{0, earth, 0, trodden, 0},
                         {0.065f, earth, 0, trodden, 0},
                         {0.09f, rut, 0, trodden, 0.75f},
                         {0.125f, rut, 0, trodden, 0.75f},
                         {0.15f, worn, 0, trodden, 0},
                         {0.2f, earth, 0.12f, trodden, 0}});
        case RoadLevel::paved:
            return make({{0, stone, 0, cobbles, 0},
                         {0.2f, stone * 0.94f, 0, cobbles, 0},
                         {0.2f, worn, 0, trodden, 0},
                         {0.245f, earth, 0.12f, trodden, 0}});
        case RoadLevel::highRoad:
            return make({{0, flag, 0, flagstones, 0},
                         {0.262f, flag * 0.95f, 0, flagstones, 0},
                         {0.262f, worn, 0, trodden, 0},
                         {0.305f, earth, 0.12f, trodden, 0}});
        }
    }
    if (level == RoadLevel::trail || level == RoadLevel::road) {
        const float r = level == RoadLevel::trail ? 0.19f : 0.23f;
        return make(
            {{0, worn, 0, trodden, 0}, {0.6f * r, worn, 0, trodden, 0}, {r, earth, 0.1f, trodden, 0}});
    }
    const bool paved = level == RoadLevel::paved;
    const float r = paved ? 0.31f : 0.39f;
    const Float3 c = paved ? stone : flag;
    const float code = paved ? cobbles : flagstones;
    return make({{0, c, 0, code, 0},
                 {r, c * 0.95f, 0, code, 0},
                 {r, worn, 0, trodden, 0},
                 {r + 0.045f, earth, 0.12f, trodden, 0}});
}

} // namespace om::RoadProfile
