/*
 * Wraps libsodium for password hashing and session tokens; initCredentials must have run before
 * the other functions. Hashing and verifying each hold one of two semaphore slots for their whole
 * computation, and hex output comes from one helper.
 */
#include "surveyd/credentials.h"

#include "base/error.h"

#include <mutex>
#include <semaphore>
#include <sodium.h>

namespace zerol::surveyd {
namespace {

std::counting_semaphore<2>& hashSlots() {
    static std::counting_semaphore<2> slots(2);
    return slots;
}

struct Slot {
    Slot() { hashSlots().acquire(); }
    ~Slot() { hashSlots().release(); }
};

std::string toHex(const unsigned char* p, std::size_t n) {
    // The extra byte takes the NUL that sodium_bin2hex writes; it is removed afterwards, so 32
    // bytes give 64 characters.
    std::string out(n * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), p, n);
    out.pop_back();
    return out;
}

} // namespace

void initCredentials() {
    static std::once_flag once;
    std::call_once(once, [] {
        // If initialisation throws, call_once leaves the flag unset, so a later call tries again.
        if (sodium_init() < 0) throw Error("libsodium could not be initialised");
    });
}

std::string hashPassword(std::string_view password) {
    char out[crypto_pwhash_STRBYTES];
    Slot slot;
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Error("Out of memory while hashing a password");
    return out;
}

bool verifyPassword(std::string_view encodedHash, std::string_view password) {
    // Copied so the hash has the NUL terminator the libsodium call reads.
    std::string h(encodedHash);
    Slot slot;
    return crypto_pwhash_str_verify(h.c_str(), password.data(), password.size()) == 0;
}

// The dummy hash is built on first use, so the first unknown-user log-in pays for one hash and one
// verification.
void verifyNothing(std::string_view password) {
    // A fixed hash of a password nobody knows, made once.
    static const std::string dummy = hashPassword(newSessionToken());
    verifyPassword(dummy, password);
}

std::string newSessionToken() {
    unsigned char buf[32];
    randombytes_buf(buf, sizeof buf);
    return toHex(buf, sizeof buf);
}

std::string tokenHash(std::string_view token) {
    unsigned char h[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(h, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    return toHex(h, sizeof h);
}

} // namespace zerol::surveyd
