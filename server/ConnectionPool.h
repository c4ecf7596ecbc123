#pragma once
// A fixed set of database connections lent out one per request. Connections are made on
// first need, so a server that sees little traffic opens few.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace server {

template <typename Connection>
class ConnectionPool {
  public:
    using Factory = std::function<std::unique_ptr<Connection>()>;

    ConnectionPool(std::size_t size, Factory factory)
        : limit_(size == 0 ? 1 : size), factory_(std::move(factory)) {}

    // Hands the connection back when it goes out of scope; a connection found broken is
    // dropped instead, and a fresh one is made for a later lease.
    class Lease {
      public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        Lease(Lease&& other) noexcept
            : pool_(std::exchange(other.pool_, nullptr)),
              connection_(std::move(other.connection_)),
              broken_(other.broken_) {}
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (pool_)
                pool_->giveBack(std::move(connection_), broken_);
        }
        Connection& operator*() const { return *connection_; }
        Connection* operator->() const { return connection_.get(); }
        void markBroken() { broken_ = true; }

      private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> connection_;
        bool broken_ = false;
    };

    Lease acquire() {
        std::unique_lock lock(mutex_);
        available_.wait(lock, [&] { return !idle_.empty() || made_ < limit_; });
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
        ++made_;
        lock.unlock();
        try {
            return Lease(*this, factory_());
        } catch (...) {
            lock.lock();
            --made_;
            available_.notify_one();
            throw;
        }
    }

  private:
    void giveBack(std::unique_ptr<Connection> connection, bool broken) {
        {
            std::lock_guard lock(mutex_);
            if (broken)
                --made_;
            else
                idle_.push_back(std::move(connection));
        }
        available_.notify_one();
    }

    const std::size_t limit_;
    const Factory factory_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::size_t made_ = 0;
};

}  // namespace server
