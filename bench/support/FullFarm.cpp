/*
 * Fills a ground by walking its cells column by column and placing the next building type that
 * fits, and adds the walking figures in a separate step. Both parts write to the static
 * GameStateHolder too, so their effect reaches beyond the ground passed in. A cell where no type
 * fits stays empty.
 */
#include "support/FullFarm.h"

#include <string>
#include <vector>

#include "farm/Utils.h"
#include "farm/characters/Character.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameStateHolder.h"

namespace bench {

void buildEveryFreeCell(farm::Ground& ground) {
    using farm::BuildingsData;
    farm::GameStateHolder::groundBoundrylevel = 3;
    const std::string xp = std::to_string(farm::GameStateHolder::xpPerLevel.back());
    const std::u16string progress =
        u";" + std::u16string(xp.begin(), xp.end()) + u";2000000000;0;1000;0;1;";
    farm::GameStateHolder::loadFromString(progress, 0);
    std::vector<std::int32_t> types;
    for (std::int32_t id = 1; id <= 138; ++id) {
        if (id == static_cast<std::int32_t>(BuildingsData::WORKER) || id == 34)
            continue;  // hired, not placed; the bridge has its one cell
        types.push_back(id);
    }
    std::size_t next = 0;
    const farm::Point bound = farm::GameStateHolder::getGroundBoundry();
    for (std::int32_t c = 0; c < farm::Ground::GRID; ++c) {
        for (std::int32_t r = 0; r < farm::Ground::GRID; ++r) {
            const farm::Point at = farm::Utils::gridToPixel(c, r);
            // Cells whose pixel position lies outside this band are left out: 64 in from either
            // side, and from 200 up to but not including 2200 in y.
            if (at.x < 64 || at.x > bound.x - 64 || at.y < 200 || at.y >= 2200)
                continue;
            // The search starts after the type placed last, so types take turns: with next at 5
            // and two refused, types[7] is placed and next becomes 8. When every type is refused,
            // next stays as it was.
            for (std::size_t tries = 0; tries < types.size(); ++tries) {
                const std::int32_t type = types[(next + tries) % types.size()];
                const farm::Point size = BuildingsData::getBuildingSize(type);
                farm::GameStateHolder::selectedBuildingID = type;
                if (BuildingsData::isLimited(type) ||
                    ground.isPositionFilled(at.x, at.y, static_cast<std::int32_t>(size.x),
                                            static_cast<std::int32_t>(size.y)))
                    continue;
                farm::Building request;
                request.typeId = static_cast<std::uint32_t>(type);
                request.posX = static_cast<std::int32_t>(at.x);
                request.posY = static_cast<std::int32_t>(at.y);
                ground.addBulding(request);
                next = (next + tries + 1) % types.size();
                break;
            }
        }
    }
    ground.setPosition(-1800, -700);
    ground.applyBounds();
}

void populate(farm::Ground& ground, std::size_t workers) {
    // Counted as the shop counts them, so that the save holds them too; the shop's walking
    // figure comes through a listener that only a running farm installs.
    if (ground.workers.size() < workers)
        farm::GameStateHolder::addWorker(
            static_cast<std::int32_t>(workers - ground.workers.size()));
    // The count above is raised first, while the difference is still there: with 4 present and 40
    // wanted it adds 36, then this loop adds the figures.
    while (ground.workers.size() < workers)
        ground.addWorker();
    for (const auto& character : ground.namedCharacters)
        character->setVisible(true);
}

}  // namespace bench
