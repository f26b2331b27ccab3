#pragma once
// A value read from outside input, or the reason it could not be read.

#include <optional>
#include <string>
#include <utility>

template <class T>
class ReadResult {
public:
    ReadResult(T value) : value_(std::move(value)) {}   // NOLINT: a value is a success
    static ReadResult Fail(std::string reason) {
        ReadResult r;
        r.error_ = std::move(reason);
        return r;
    }

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return error_; }

private:
    ReadResult() = default;
    std::optional<T> value_;
    std::string error_;
};
