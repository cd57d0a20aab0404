/*
 * Lends connections from an idle stack, opening new ones while fewer than the limit are open, and
 * takes them back through the Lease destructor.
 */
#include "surveyd/connection_pool.h"

namespace zerol::surveyd {

ConnectionPool::ConnectionPool(Database& db, std::size_t maxConnections)
    : m_db(db), m_max(maxConnections == 0 ? 1 : maxConnections) {}

ConnectionPool::~ConnectionPool() = default;

ConnectionPool::Lease ConnectionPool::acquire() {
    std::unique_lock lock(m_mutex);
    m_cv.wait(lock, [&] { return !m_idle.empty() || m_open < m_max; });
    if (!m_idle.empty()) {
        auto c = std::move(m_idle.back());
        m_idle.pop_back();
        return Lease(*this, std::move(c));
    }
    // The slot is counted before unlocking so concurrent callers cannot pass the limit while
    // connect runs; a failed connect frees it and wakes one waiter.
    ++m_open;
    lock.unlock();
    try {
        return Lease(*this, m_db.connect());
    } catch (...) {
        lock.lock();
        --m_open;
        m_cv.notify_one();
        throw;
    }
}

void ConnectionPool::giveBack(std::unique_ptr<DbConnection> c) {
    // An unhealthy connection gets one rollback attempt; only one still unhealthy afterwards is
    // closed and its slot freed.
    if (!c->healthy()) {
        // A connection left inside a transaction (or broken) is not reused.
        try {
            c->rollback();
        } catch (...) {
        }
        if (!c->healthy()) {
            c.reset();
            std::lock_guard lock(m_mutex);
            --m_open;
            m_cv.notify_one();
            return;
        }
    }
    std::lock_guard lock(m_mutex);
    m_idle.push_back(std::move(c));
    m_cv.notify_one();
}

} // namespace zerol::surveyd
