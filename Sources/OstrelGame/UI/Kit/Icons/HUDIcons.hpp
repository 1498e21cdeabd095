// UIIcons: pictures of goods and buildings made at run time from the realm's own models. A model is
// rendered once on the CPU renderer at three times the icon's size, given a dark rim, reduced by
// averaging 3 × 3 blocks, given a soft ink drop shadow, packed into the shared atlas and cached by name
// and size. Process-wide state, main thread only; icons asked for ahead are rendered on a worker.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelGame/UI/Kit/UIIcon.hpp"
#include "OstrelPlatform/Math/Mat4.hpp"
#include "OstrelPlatform/Render/MeshData.hpp"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace om::UIIcons {

using Icon = UIIcon;

// The model an icon name stands for: its mesh and its door leaves, drawn closed at their hinge frames.
struct Model {
    struct Leaf {
        MeshData mesh;
        std::string meshName;
        Mat4 frame;
    };
    MeshData mesh;
    std::vector<Leaf> doors;
};

// Where models come from, by icon name: "g." + a good's raw value is the good's model, "b." + a building
// type's raw value the building at level 0 ("b.sawmill" its preview variant); none for any other name.
using ModelSource = std::function<std::optional<Model>(std::string_view name)>;

// Without a source every icon is missing and the HUD shows the labels in the pictures' places.
void setModelSource(ModelSource source);

// The model library's model of an icon name: a good's model, a building type's at level 0 with its door
// leaves closed at their hinges, the sawmill's build-menu picture for "b.sawmill"; none for other names.
std::optional<Model> libraryModel(std::string_view name);
// Makes the model library the source of every icon (the program does this once at start-up).
void useModelLibrary();

// Renders the icons of the names at the sizes ahead, on a worker, with the model library as the source
// (any other source is called on the main thread only, so nothing is rendered ahead): each is the
// picture `get` would render, taken into the cache at the next `beginFrame` or `get` that finds it done.
// An icon asked for before it is done is rendered by `get` as ever. A size asked for once is not
// rendered ahead again. False, doing nothing, while the worker still renders an earlier call's icons.
bool prepare(const std::vector<std::string>& names, const std::vector<int>& sizes);
// The same for every building type's picture, under the names `building` gives them; a call while the
// worker is busy makes nothing.
bool prepareBuildings(std::span<const int> sizes);
// Stops the renders ahead and waits for the worker (at most one icon's render): the program does this
// before it ends, as the worker builds models from the library's process-wide tables.
void stopAhead();

// The icon of a name at a size (clamped to 8...160), packed in the atlas of the current epoch; null when
// its model is missing or the atlas has no room. The icon stays in the cache until `clear`.
const Icon* get(std::string_view name, int size);
const Icon* good(Good good, int size);
const Icon* building(BuildingType type, int size);

// Renders a model at px × px (3× supersampled): rim, downsample, drop shadow; not packed (epoch -1).
// `isGood` frames it as a good (closer, from higher) rather than a building. None when the mesh is empty
// or has no bounds, or the renderer fails.
std::optional<Icon> render(const Model& model, std::string_view name, bool isGood, int px);

// Where a model that could not be drawn is reported, once per name (none: not reported).
void setLog(std::function<void(const std::string&)> log);

// Starts a painted frame: the atlas may be emptied once more to make room for an icon.
void beginFrame();

// How many renders `get` has made (for tests and benchmarks).
std::int64_t renders();
// Forgets every cached icon, missing name and reported failure, and stops the worker's renders ahead
// (for tests and benchmarks).
void clear();

} // namespace om::UIIcons
