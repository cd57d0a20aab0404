#pragma once
// The survey server: the HTTP service over the storage. One instance per
// process in production; tests run one in-process on a free loopback port.

#include "surveyd/options.h"

#include <memory>
#include <string>

namespace zerol::surveyd {

struct ServerContext;

class SurveyServer {
public:
    explicit SurveyServer(ServerOptions options);
    ~SurveyServer();
    SurveyServer(const SurveyServer&) = delete;
    SurveyServer& operator=(const SurveyServer&) = delete;

    // Opens the database, brings its schema up to date and binds the
    // listening socket. Throws Error saying what failed.
    void start();
    // The bound port (after start).
    int port() const;
    const ServerOptions& options() const;

    // Serves until stop(); requests under way are answered before it
    // returns. False when the listener failed.
    bool run();
    // Runs run() on a thread of its own (tests); the destructor stops it.
    void runInBackground();
    // Safe from any thread, also before run() has started listening.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The whole program: reads the command line, starts the server and serves
// until SIGINT or SIGTERM. Gives the exit code.
int surveydMain(int argc, char** argv);

} // namespace zerol::surveyd
