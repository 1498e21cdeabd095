// Aim stances of soldiers and the height of wall walks.
#include "OstrelModels/Figures/FigureStyle.hpp"

#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "OstrelModels/Figures/PoseMath.hpp"

namespace om::FigureStyle {

AimPose aimPose(Stance s, float t, float still) {
    switch (s) {
    case Stance::swing: {
        const float k = workLift(0.65f * t);
        return {0.82f + 0.12f * k, 0.65f + 1.9f * k, 0.04f + 0.08f * (1 - k)};
    }
    case Stance::bow:
        return {1.5f, 1.35f + 0.04f * PoseMath::sin(still), -0.03f};
    case Stance::thrust: {
        const float k = workLift(0.6f * t);
        return {1.15f + 0.15f * k, 1.5f - 0.55f * k, 0.04f + 0.09f * (1 - k)};
    }
    case Stance::level:
        break;
    }
    return {1.45f, 1.5f, -0.02f};
}

float wallWalkHeight(const Simulation& sim, Tile tile) {
    const std::optional<WallTile> wall = Walls::wall(sim, tile);
    if (!wall || !wall->built) return 0;
    const bool gate = Walls::isGate(sim, tile);
    if (wall->kind == WallKind::stone) return gate ? 0.73f : 0.71f;
    return gate ? 0.5f : 0.4f;
}

} // namespace om::FigureStyle
