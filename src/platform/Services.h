#pragma once
// The device services in use, installed once by the program (or by a test fixture) and read
// by the game's static-state classes.

#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/HttpClient.h"
#include "platform/ImageDecoder.h"
#include "platform/Overlay.h"
#include "platform/SoundManager.h"
#include "platform/TextRenderer.h"
#include "text/Resources.h"

namespace platform {

struct Services {
    Clock* clock = nullptr;
    Random* random = nullptr;
    Files* files = nullptr;
    SoundManager* sound = nullptr;
    HttpClient* http = nullptr;
    DeviceIdentity* deviceIdentity = nullptr;
    Browser* browser = nullptr;
    Overlay* overlay = nullptr;
    TextInput* textInput = nullptr;
    Application* app = nullptr;
    TextRenderer* text = nullptr;
    const ImageDecoder* images = nullptr;
    const text::Resources* resources = nullptr;
};

// Throws std::logic_error when no services are installed.
Services& services();
void installServices(const Services& s);
void uninstallServices();

}  // namespace platform
