// Wall faces and the door records: a door leaf described for its own mesh (with its mesh key) and the
// spot where a model hangs it.
#pragma once

#include "OstrelPlatform/Math/Mat4.hpp"

#include <cstdint>
#include <string>

namespace om {

// The four walls of a rectangular block, in this order.
enum class Face : std::uint8_t { south, east, north, west };
inline constexpr Face allFaces[] = {Face::south, Face::east, Face::north, Face::west};

// The bracing of a door leaf; its position is the digit written into the mesh key.
enum class DoorBrace : std::uint8_t { none, diagonal, cross };

struct DoorLeafSpec {
    float w = 0;
    float h = 0;
    Float3 color;
    bool mirrored = false; // hangs on its right-hand hinge and extends towards −x
    bool arch = false;
    bool isDouble = false; // one leaf of a pair
    DoorBrace brace = DoorBrace::none;
    Float3 braceColor;

    // "door.%.3f.%.3f.%06X.%06X.%d%d%d%d" of w, h, rgb(color), rgb(braceColor), mirrored, arch, double
    // and the brace digit; two specs with equal keys give the same mesh.
    std::string meshName() const;

    friend bool operator==(const DoorLeafSpec&, const DoorLeafSpec&) = default;
};

struct DoorSpot {
    DoorLeafSpec leaf;
    Mat4 frame;      // the hinge frame in the model's space
    float swing = 0; // −1 or +1: the sign of the turn that opens the leaf outwards
    Float3 front;    // a point in the model's space before the doorway
};

} // namespace om
