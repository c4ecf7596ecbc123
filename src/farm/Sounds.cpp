/*
 * Registers the catalogue's sounds with the platform's sound manager and plays effects by name.
 * init needs the platform's resources and sound services in place, and must run before playEffect
 * can find a sound.
 */
#include "farm/Sounds.h"

#include <iostream>
#include <string>

#include "farm/FarmGame.h"
#include "platform/Services.h"

namespace farm {

std::string Sounds::resourceName(std::string_view asset) {
    return "sounds/" + std::string(asset) + ".ogg";
}

platform::SoundManager& Sounds::manager() {
    return *platform::services().sound;
}

void Sounds::init() {
    const text::Resources& resources = *platform::services().resources;
    for (const Entry& sound : catalogue) {
        const std::string resource = resourceName(sound.asset);
        if (!resources.contains(resource)) {
            std::cerr << "sound " << sound.name << " has no asset " << resource << '\n';
            continue;
        }
        manager().registerSound(std::string(sound.name), resources.get(resource));
    }
}

void Sounds::playEffect(std::string_view name) {
    // The lookup covers sounds that init left out: asking for one does nothing.
    if (FarmGame::soundOn() && manager().hasSound(name))
        manager().play(name);
}

}  // namespace farm
