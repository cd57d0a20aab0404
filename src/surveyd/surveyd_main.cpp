// The program around the server: options, start, and a clean stop on
// SIGINT or SIGTERM (taken by one thread with sigwait, so that no handler
// runs inside a worker).

#include "surveyd/server.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <pthread.h>
#include <signal.h>
#include <thread>

namespace zerol::surveyd {

int surveydMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine cl = parseCommandLine(args);
    if (cl.exit) {
        std::fputs(cl.text.c_str(), cl.exitCode ? stderr : stdout);
        return cl.exitCode;
    }

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr); // inherited by every thread
    signal(SIGPIPE, SIG_IGN);

    SurveyServer server(cl.options);
    try {
        server.start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "surveyd: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "surveyd: listening on %s:%d, database %s\n", cl.options.host.c_str(),
                 server.port(),
                 cl.options.db.rfind("sqlite:", 0) == 0 ? cl.options.db.c_str() : "postgresql");
    std::fflush(stderr);

    // A signal may come before the listener runs, when stop() has nothing
    // to stop yet: the waiter repeats it until run() has returned.
    std::atomic<bool> finished{false};
    std::thread waiter([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        while (!finished) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const bool ok = server.run();
    finished = true;
    // When the listener ended on its own, wake the waiter.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::fprintf(stderr, "surveyd: stopped\n");
    return ok ? 0 : 1;
}

} // namespace zerol::surveyd
