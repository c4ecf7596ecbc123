#pragma once
// The error every game rule raises: it carries the rule's own message and is not caught
// inside the game (the loop reports it and goes on).

#include <stdexcept>
#include <string>

namespace farm {

class GameError : public std::runtime_error {
  public:
    explicit GameError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace farm
