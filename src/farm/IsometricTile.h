#pragma once
// Anything on the ground's building layer: it reports the depth by which the layer is drawn,
// lower depths further back.

#include <cstdint>
#include <limits>

namespace farm {

class IsometricTile {
  public:
    // Pavements lie beneath everything else.
    static constexpr std::int32_t PAVEMENT_DEPTH = std::numeric_limits<std::int32_t>::min();

    virtual ~IsometricTile() = default;
    virtual std::int32_t depth() const = 0;
    virtual void setDepth(std::int32_t depth) = 0;

    // The depth of a building of this type whose anchor point has world y `anchorY`: the y of
    // the footprint cell with the smallest column and the greatest row.
    static std::int32_t buildingDepth(std::int32_t typeId, double anchorY);
};

}  // namespace farm
