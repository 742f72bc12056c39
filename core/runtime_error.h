#pragma once

#include <stdexcept>
#include <string>

// An error of the runtime itself, such as an arithmetic overflow. Nothing in the program traps
// one: it reaches the event dispatch, which shows the runtime's error box and ends the program.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& description);

    int number() const { return number_; }

    static RuntimeError overflow();          // error 6
    static RuntimeError invalid_argument();  // error 5

private:
    int number_;
};
