#pragma once
// Results as values for the operations on whole configurations: either the
// value or the message the installer reads (UTF-8, Polish), which names the
// file, the key or the line and column where the fault is.

#include <optional>
#include <string>
#include <utility>
#include <variant>

// The message of a failed operation; converts into any Expected.
struct Failure {
    std::string message;
};

inline Failure Fail(std::string message) {
    return Failure{std::move(message)};
}

template <class T> class Expected {
public:
    Expected(T value) : m_state(std::move(value)) {}
    Expected(Failure failure) : m_state(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<T>(m_state); }
    T& value() & { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    const T* operator->() const { return &value(); }
    const T& operator*() const& { return value(); }

    // Empty when ok().
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<Failure>(m_state).message;
    }

private:
    std::variant<T, Failure> m_state;
};

// An operation that gives nothing back but may fail.
class Status {
public:
    Status() = default;
    Status(Failure failure) : m_error(std::move(failure.message)) {}

    bool ok() const { return !m_error; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const {
        static const std::string none;
        return m_error ? *m_error : none;
    }

private:
    std::optional<std::string> m_error;
};
