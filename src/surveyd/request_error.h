#pragma once
// A refused request: the HTTP status and a short text for the reply body.
// Handlers throw it; the server turns it into the reply in one place.

#include "base/error.h"

#include <string>

namespace zerol::surveyd {

class RequestError : public Error {
public:
    RequestError(int status, const std::string& message) : Error(message), m_status(status) {}
    int status() const { return m_status; }

private:
    int m_status;
};

[[noreturn]] inline void badRequest(const std::string& message) {
    throw RequestError(400, message);
}
[[noreturn]] inline void forbidden(const std::string& message) {
    throw RequestError(403, message);
}
[[noreturn]] inline void notFound(const std::string& message) {
    throw RequestError(404, message);
}
[[noreturn]] inline void notAvailable(const std::string& what) {
    throw RequestError(501, what + " is not available on this server yet");
}

} // namespace zerol::surveyd
