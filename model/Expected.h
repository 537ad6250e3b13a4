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

// E is the failure: Failure by default; a store whose callers must tell one
// fault from another gives its own type with a `message` member.
template <class T, class E = Failure> class Expected {
public:
    Expected(T value) : m_state(std::move(value)) {}
    Expected(E failure) : m_state(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<T>(m_state); }
    T& value() & { return std::get<T>(m_state); }
    // By value, so that `for (auto& x : Make().value())` holds no reference
    // into a temporary that is already gone.
    T value() && { return std::get<T>(std::move(m_state)); }
    const T* operator->() const { return &value(); }
    const T& operator*() const& { return value(); }

    // Empty when ok().
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<E>(m_state).message;
    }
    // The whole failure; only when !ok().
    const E& failure() const { return std::get<E>(m_state); }

private:
    std::variant<T, E> m_state;
};

// An operation that gives nothing back but may fail.
template <class E = Failure> class BasicStatus {
public:
    BasicStatus() = default;
    BasicStatus(E failure) : m_failure(std::move(failure)) {}

    bool ok() const { return !m_failure; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const {
        static const std::string none;
        return m_failure ? m_failure->message : none;
    }
    // The whole failure; only when !ok().
    const E& failure() const { return *m_failure; }

private:
    std::optional<E> m_failure;
};

using Status = BasicStatus<>;
