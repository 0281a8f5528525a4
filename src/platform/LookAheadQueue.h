#pragma once
// Items 0 .. count - 1, made by worker threads a few ahead of the one the caller takes and taken
// strictly in order. At most `ahead` items are being made or waiting to be taken at any moment,
// so memory stays the same however many items there are. An item no worker has begun when the
// caller wants it is made on the caller's thread rather than waited for; with no worker threads
// every item is made that way, at the moment it is taken.
//
// Destroying the queue drops the items not begun and waits for those being made, so no worker
// outlives it and stopping early never waits on more than the items in hand.
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace orvalen {

template <typename T>
class LookAheadQueue {
public:
    using Maker = std::function<T(int index)>;

    // make is called on worker threads (and on the caller's), at most once per index.
    LookAheadQueue(int count, int ahead, int threads, Maker make)
        : Count(std::max(count, 0)), Ahead(std::max(ahead, 1)), Threads(std::max(threads, 0)), Make(std::move(make)),
          Slots(static_cast<std::size_t>(Ahead))
    {
        if (Threads > 0) {
            Pool.setMaxThreadCount(Threads);
            std::lock_guard<std::mutex> lock(Mutex);
            for (int i = 0; i < std::min(Count, Ahead); ++i)
                Queue(i);
        }
    }

    ~LookAheadQueue()
    {
        {
            std::lock_guard<std::mutex> lock(Mutex);
            Stopping = true;
        }
        Pool.clear();
        Pool.waitForDone();
    }

    LookAheadQueue(const LookAheadQueue&) = delete;
    LookAheadQueue& operator=(const LookAheadQueue&) = delete;

    int Size() const { return Count; }
    // The index the next Take returns; Size() once every item is taken.
    int NextIndex() const
    {
        std::lock_guard<std::mutex> lock(Mutex);
        return Next;
    }

    // The next item in order, waiting for it when a worker is still making it. An exception the
    // maker threw for it is thrown here. Only while NextIndex() < Size().
    T Take()
    {
        std::unique_lock<std::mutex> lock(Mutex);
        const int index = Next;
        Slot& slot = SlotOf(index);
        if (slot.Index != index) { // no workers: nothing was queued
            slot = Slot{};
            slot.Index = index;
        }
        if (slot.State == Slot::Waiting) {
            slot.State = Slot::Making;
            lock.unlock();
            Fill(slot);
            lock.lock();
        } else {
            Ready.wait(lock, [&slot] { return slot.State == Slot::Made; });
        }
        std::optional<T> value = std::move(slot.Value);
        const std::exception_ptr error = slot.Error;
        slot = Slot{};
        ++Next;
        if (Threads > 0 && Next + Ahead - 1 < Count)
            Queue(Next + Ahead - 1);
        lock.unlock();
        if (error)
            std::rethrow_exception(error);
        return std::move(*value);
    }

private:
    struct Slot {
        enum { Waiting, Making, Made } State = Waiting;
        int Index = -1;
        std::optional<T> Value;
        std::exception_ptr Error;
    };

    Slot& SlotOf(int index) { return Slots[static_cast<std::size_t>(index % Ahead)]; }

    // With Mutex held.
    void Queue(int index)
    {
        Slot& slot = SlotOf(index);
        slot = Slot{};
        slot.Index = index;
        Pool.start([this, index] { Run(index); });
    }

    void Run(int index)
    {
        Slot* slot = nullptr;
        {
            std::lock_guard<std::mutex> lock(Mutex);
            Slot& s = SlotOf(index);
            // Taken over by the caller, or the queue is going away.
            if (Stopping || s.Index != index || s.State != Slot::Waiting)
                return;
            s.State = Slot::Making;
            slot = &s;
        }
        Fill(*slot);
        // The caller waits only on the slot it is taking.
        Ready.notify_all();
    }

    // Makes the slot's item outside the lock; the slot is not touched by anyone else meanwhile.
    void Fill(Slot& slot)
    {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(Make(slot.Index));
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(Mutex);
        slot.Value = std::move(value);
        slot.Error = error;
        slot.State = Slot::Made;
    }

    const int Count;
    const int Ahead;
    const int Threads;
    const Maker Make;
    mutable std::mutex Mutex;
    std::condition_variable Ready;
    std::vector<Slot> Slots;
    int Next = 0;
    bool Stopping = false;
    QThreadPool Pool; // last, so its threads are gone before the rest is
};

} // namespace orvalen
