/*
 * Builds the runtime's numbered errors; the factories only return them, so the caller must throw.
 */
#include "runtime_error.h"

RuntimeError::RuntimeError(int number, const std::string& description)
    : std::runtime_error(description), number_(number) {}

RuntimeError RuntimeError::overflow() {
    return {6, "Overflow"};
}

RuntimeError RuntimeError::invalid_argument() {
    return {5, "Invalid procedure call or argument"};
}
