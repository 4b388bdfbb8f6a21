#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Image.h"

// Decodes image files on worker threads while the caller goes on with its setup. Each
// file gets a ticket; `take` hands back its pixels, waiting for them or, when no worker
// has begun that file yet, decoding it on the calling thread, so waiting never idles a
// core. Only the thread that made the decoder may call it; the workers see nothing of the
// game, only bytes in and pixels out.
class cImageDecoder {
public:
    // Runs on the worker after the decode, on the pixels the caller will take.
    using Finish = void (*)(platform::Image&);

    explicit cImageDecoder(Finish finish, unsigned workers = defaultWorkers());
    ~cImageDecoder();

    cImageDecoder(const cImageDecoder&) = delete;
    cImageDecoder& operator=(const cImageDecoder&) = delete;

    // The file's bytes, queued behind every file submitted before.
    uint64_t submit(std::string bytes);
    // True once the ticket's pixels are there to take without waiting.
    bool ready(uint64_t ticket);
    // The ticket's pixels; false when the bytes would not decode or the ticket is unknown.
    // The ticket is spent either way.
    bool take(uint64_t ticket, platform::Image& out);

    // One core is the caller's own; the rest, up to three, decode. TOBRIN_DECODE_THREADS
    // sets the number; 0 means no decoder at all.
    static unsigned defaultWorkers();

private:
    struct Job {
        std::string bytes;
        platform::Image image;
        bool started = false;
        bool done = false;
        bool decoded = false;
    };

    void work();
    void run(Job& job) const;

    Finish finish;
    unsigned workerCount;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<std::shared_ptr<Job>> queue;
    std::map<uint64_t, std::shared_ptr<Job>> jobs;
    uint64_t nextTicket = 1;
    bool stopping = false;
    std::vector<std::thread> workers;
};
