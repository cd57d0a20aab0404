/*
 * Wires the HTTP endpoints to their handlers and runs the service over the database. SurveyServer
 * keeps its state in Impl: the ServerContext that handlers reach through Exchange, the httplib
 * server, the optional background thread and the bound port. start must come first, opening the
 * database, migrating the schema, creating the connection pool and images folder, and binding; run
 * or runInBackground then serve until stop. Every route goes through Impl::handler, which turns
 * exceptions into a status and a plain-text body and can log timing.
 */
#include "surveyd/server.h"

#include "surveyd/credentials.h"
#include "surveyd/exchange.h"
#include "surveyd/migrations.h"
#include "surveyd/request_error.h"
#include "surveyd/roads.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sys/socket.h>
#include <thread>

namespace zerol::surveyd {
namespace {

// Prefix of every POST endpoint: GetDataSet is served at /zr/zr02c/e/GetDataSet.
constexpr const char* kBase = "/zr/zr02c/e/";

void replyError(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(message + "\n", "text/plain; charset=utf-8");
}

void logLine(const std::string& line) {
    std::fprintf(stderr, "surveyd: %s\n", line.c_str());
    std::fflush(stderr);
}

} // namespace

struct SurveyServer::Impl {
    ServerContext ctx;
    httplib::Server http;
    std::thread background;
    int port = 0;

    // Every handler runs through here: refusals and failures become a
    // status and a plain-text body in this one place.
    template <class F> httplib::Server::Handler handler(F f) {
        return [this, f](const httplib::Request& req, httplib::Response& res) {
            const auto started = std::chrono::steady_clock::now();
            try {
                // Exchange is built inside the try, so a failure while building it is answered
                // like a handler failure.
                Exchange x(ctx, req, res);
                f(x);
            } catch (const RequestError& e) {
                replyError(res, e.status(), e.what());
            } catch (const DbError& e) {
                logLine(req.path + ": " + e.what());
                // A primary-key or unique violation, such as two writers inserting the same row,
                // becomes 409; other database failures give 500, with the database's message going
                // only to the log.
                if (e.uniqueViolation())
                    replyError(res, 409, "The row exists already (a concurrent change?)");
                else
                    replyError(res, 500, "The database failed; the server log says why");
            } catch (const std::exception& e) {
                logLine(req.path + ": " + e.what());
                replyError(res, 500, std::string("The server failed: ") + e.what());
            }
            if (ctx.options.logRequests) {
                // Measured in microseconds, logged in milliseconds: 1534 us is written as 1.534000
                // ms, since std::to_string gives six decimals.
                auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - started)
                              .count();
                logLine(req.method + " " + req.path + " " + std::to_string(res.status) + " " +
                        std::to_string(us / 1000.0) + " ms");
            }
        };
    }

    void routes() {
        auto post = [&](const char* endpoint, auto f) {
            // handler copies f into the closure it returns, so the lambdas below need nothing kept
            // alive.
            http.Post(std::string(kBase) + endpoint, handler(f));
        };
        post("GetDataSet", getDataSetEndpoint);
        post("GetFunction", getFunctionEndpoint);
        post("GetQuery", getQueryEndpoint);
        post("ExecQuery", execQueryEndpoint);
        // Both record endpoints share one handler; the flag tells insert from update.
        post("InsertRecord", [](Exchange& x) { recordEndpoint(x, true); });
        post("SetRecord", [](Exchange& x) { recordEndpoint(x, false); });
        post("SetDataSet", setDataSetEndpoint);
        post("UploadImage", uploadImageEndpoint);
        http.Get("/zr/zr02c", handler(respondentPage));

        http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            // Bodies already written, such as a RequestError text sent with status 404, are kept;
            // only empty error replies are filled.
            if (!res.body.empty()) return;
            switch (res.status) {
            case 404:
                replyError(res, 404, "No such address on this server");
                break;
            case 413:
                replyError(res, 413, "The request is larger than this server accepts");
                break;
            default:
                replyError(res, res.status, "The request was refused");
            }
        });
    }
};

// Only stores the options; nothing is opened or bound until start.
SurveyServer::SurveyServer(ServerOptions options) : m(std::make_unique<Impl>()) {
    m->ctx.options = std::move(options);
}

SurveyServer::~SurveyServer() {
    stop();
    // stop first so that run returns on the background thread, then join it.
    if (m->background.joinable()) m->background.join();
}

const ServerOptions& SurveyServer::options() const {
    return m->ctx.options;
}
int SurveyServer::port() const {
    return m->port;
}

void SurveyServer::start() {
    initCredentials();
    ServerContext& ctx = m->ctx;
    const ServerOptions& o = ctx.options;
    ctx.database = Database::open(o.db);
    {
        // Migrations run on a connection of their own, closed at the end of this block before the
        // pool opens its connections.
        auto c = ctx.database->connect();
        applyMigrations(*c, embeddedMigrations());
    }
    // The pool gets as many connections as the HTTP thread pool below has threads.
    ctx.pool = std::make_unique<ConnectionPool>(*ctx.database, static_cast<std::size_t>(o.workers));
    ctx.imagesDir = o.dataDir + "/images";
    std::error_code ec;
    // The error-code form does not throw and succeeds when the folder already exists.
    std::filesystem::create_directories(ctx.imagesDir, ec);
    if (ec) throw Error("Cannot create the images folder " + ctx.imagesDir + ": " + ec.message());

    const int workers = o.workers;
    m->http.new_task_queue = [workers] {
        return new httplib::ThreadPool(static_cast<std::size_t>(workers));
    };
    m->http.set_payload_max_length(o.maxRequestBytes);
    m->http.set_keep_alive_timeout(2);
    int listening = -1;
    // The callback runs during the bind below and records the listening socket for the backlog
    // change at the end.
    m->http.set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    m->routes();
    if (o.port == 0) {
        // Port 0 asks for any free port; the port actually bound is kept for port().
        m->port = m->http.bind_to_any_port(o.host);
        if (m->port < 0) throw Error("Cannot listen on " + o.host);
    } else {
        if (!m->http.bind_to_port(o.host, o.port))
            throw Error("Cannot listen on " + o.host + ":" + std::to_string(o.port) +
                        " (in use, or the address is not this machine's)");
        m->port = o.port;
    }
    // The library listens with a queue of 5 connections; many clients
    // connecting at once would see refusals and second-long retries.
    if (listening >= 0) ::listen(listening, SOMAXCONN);
}

bool SurveyServer::run() {
    return m->http.listen_after_bind();
}

void SurveyServer::runInBackground() {
    m->background = std::thread([this] { run(); });
    // Polls every millisecond until the listener runs, so requests sent after this returns find it
    // listening.
    while (!m->http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void SurveyServer::stop() {
    m->http.stop();
}

} // namespace zerol::surveyd
