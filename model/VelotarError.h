#pragma once
// The one error type of the program. It carries the text the installer sees
// in the error box (UTF-8); every layer raises it and the window's handlers
// catch it at their boundary. An error may add an explanation: what it means
// for the installer and what to check, in Polish, shown below the text.

#include <stdexcept>
#include <string>
#include <utility>

class VelotarError : public std::runtime_error {
public:
    explicit VelotarError(const std::string& message, std::string explanation = {})
        : std::runtime_error(message), m_explanation(std::move(explanation)) {}

    // Empty when the message says it all.
    const std::string& Explanation() const { return m_explanation; }

private:
    std::string m_explanation;
};
