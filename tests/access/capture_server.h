#pragma once
// A loopback HTTP server that records every request exactly as it arrived
// and answers what the test asks for. A multipart upload is recorded as its
// parsed part (cpp-httplib parses multipart bodies itself) plus the declared
// body length, which together pin the body down byte for byte.

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zerol::test {

struct Captured {
    std::string method;
    std::string target; // path and query, as sent
    std::string contentType;
    std::string cookie;
    std::string body; // empty for a multipart upload
    std::size_t contentLength = 0;
    std::vector<httplib::MultipartFormData> parts;
};

struct CannedReply {
    int status = 200;
    std::string body = "True";
    std::vector<std::pair<std::string, std::string>> headers;
};

class CaptureServer {
public:
    CaptureServer() {
        m_server.Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& read) { handle(req, res, read); });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Bounded, so that a server that could not start fails the test
        // instead of hanging it.
        for (int i = 0; i < 5000 && m_port > 0 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!m_server.is_running()) ADD_FAILURE() << "capture server did not start";
    }
    ~CaptureServer() {
        m_server.stop();
        m_thread.join();
    }

    std::string address() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // The reply to every following request.
    void answer(CannedReply reply) {
        std::lock_guard lock(m_mutex);
        m_reply = std::move(reply);
    }
    void answer(std::string body, int status = 200) {
        answer(CannedReply{status, std::move(body), {}});
    }

    std::vector<Captured> take() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_requests, {});
    }
    // The only request since the last take(); fails the test otherwise.
    Captured single() {
        auto all = take();
        if (all.size() != 1) {
            ADD_FAILURE() << "expected one request, got " << all.size();
            return {};
        }
        return all.front();
    }

private:
    void handle(const httplib::Request& req, httplib::Response& res,
                const httplib::ContentReader& read) {
        Captured c;
        c.method = req.method;
        c.target = req.target;
        c.contentType = req.get_header_value("Content-Type");
        c.cookie = req.get_header_value("Cookie");
        if (req.has_header("Content-Length"))
            c.contentLength =
                static_cast<std::size_t>(std::stoull(req.get_header_value("Content-Length")));
        if (req.is_multipart_form_data()) {
            read(
                [&](const httplib::MultipartFormData& part) {
                    c.parts.push_back(part);
                    return true;
                },
                [&](const char* data, std::size_t n) {
                    c.parts.back().content.append(data, n);
                    return true;
                });
        } else {
            read([&](const char* data, std::size_t n) {
                c.body.append(data, n);
                return true;
            });
        }
        std::lock_guard lock(m_mutex);
        m_requests.push_back(std::move(c));
        res.status = m_reply.status;
        for (const auto& [name, value] : m_reply.headers)
            res.set_header(name, value);
        res.set_content(m_reply.body, "text/plain");
    }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    CannedReply m_reply;
    std::vector<Captured> m_requests;
};

} // namespace zerol::test
