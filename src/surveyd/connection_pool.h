#pragma once
// A bounded set of open connections shared by the worker threads: a worker
// borrows one for a request and gives it back; connections that broke are
// dropped and replaced by new ones on demand.

#include "surveyd/db.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace zerol::surveyd {

class ConnectionPool {
public:
    ConnectionPool(Database& db, std::size_t maxConnections);
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<DbConnection> c)
            : m_pool(&pool), m_c(std::move(c)) {}
        Lease(Lease&& o) noexcept : m_pool(o.m_pool), m_c(std::move(o.m_c)) {}
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (m_c) m_pool->giveBack(std::move(m_c));
        }
        DbConnection& operator*() const { return *m_c; }
        DbConnection* operator->() const { return m_c.get(); }

    private:
        ConnectionPool* m_pool;
        std::unique_ptr<DbConnection> m_c;
    };

    // Waits while every connection is lent; throws DbError when a new
    // connection cannot be opened.
    Lease acquire();
    Database& database() { return m_db; }

private:
    void giveBack(std::unique_ptr<DbConnection> c);

    Database& m_db;
    std::size_t m_max;
    std::size_t m_open = 0;
    std::vector<std::unique_ptr<DbConnection>> m_idle;
    std::mutex m_mutex;
    std::condition_variable m_cv;
};

} // namespace zerol::surveyd
