#pragma once
#include "core/messages.h"

#include <stdexcept>
#include <string>

namespace fiscalia {

// A calculation that cannot go on: a division by zero, an overflow, a value
// outside its range, an index outside its table or a bad conversion. Window
// handlers catch it and show the numbered message of the action.
class CalcError : public std::runtime_error {
public:
    explicit CalcError(const std::string& what) : std::runtime_error(what) {}
};

// Runs an engine calculation into `out` and returns the message that refuses
// it: WrongEntry ("Wrong or missing entry, try again.") when an entry cannot
// be evaluated, otherwise the engine's own message, None for good results.
template <class Result, class Run>
Message runCalculation(Result& out, Run&& run)
{
    try {
        out = run();
    } catch (const CalcError&) {
        return Message::WrongEntry;
    }
    return out.message;
}

} // namespace fiscalia
