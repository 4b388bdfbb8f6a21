#include "engine/ImageDecoder.h"

#include <algorithm>
#include <cstdlib>

cImageDecoder::cImageDecoder(Finish finishing, unsigned workers)
    : finish(finishing)
    , workerCount(workers)
{
}

cImageDecoder::~cImageDecoder()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

unsigned cImageDecoder::defaultWorkers()
{
    // TOBRIN_DECODE_THREADS=0 decodes each file where it is asked for, as before there
    // were workers: for measuring what they save.
    if (const char* wanted = std::getenv("TOBRIN_DECODE_THREADS"))
        return unsigned(std::clamp(std::atoi(wanted), 0, 8));
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
}

uint64_t cImageDecoder::submit(std::string bytes)
{
    // Threads only once there is something to decode: most tests never load a file.
    if (workers.empty()) {
        platform::prepareImageDecoding();
        for (unsigned i = 0; i < workerCount; ++i)
            workers.emplace_back([this] { work(); });
    }
    auto job = std::make_shared<Job>();
    job->bytes = std::move(bytes);
    uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ticket = nextTicket++;
        jobs[ticket] = job;
        queue.push_back(job);
    }
    wake.notify_one();
    return ticket;
}

bool cImageDecoder::ready(uint64_t ticket)
{
    std::lock_guard<std::mutex> lock(mutex);
    auto found = jobs.find(ticket);
    return found != jobs.end() && found->second->done;
}

bool cImageDecoder::take(uint64_t ticket, platform::Image& out)
{
    std::unique_lock<std::mutex> lock(mutex);
    auto found = jobs.find(ticket);
    if (found == jobs.end())
        return false;
    std::shared_ptr<Job> job = found->second;
    jobs.erase(found);
    if (!job->started) {
        // Nobody has begun it: cheaper to decode it here than to wait for a worker to
        // finish what it holds and come round to this one.
        job->started = true;
        queue.erase(std::find(queue.begin(), queue.end(), job));
        lock.unlock();
        run(*job);
        lock.lock();
        job->done = true;
    }
    finished.wait(lock, [&job] { return job->done; });
    out = std::move(job->image);
    return job->decoded;
}

void cImageDecoder::work()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping)
            return;
        std::shared_ptr<Job> job = queue.front();
        queue.pop_front();
        job->started = true;
        lock.unlock();
        run(*job);
        lock.lock();
        job->done = true;
        finished.notify_all();
    }
}

void cImageDecoder::run(Job& job) const
{
    job.decoded = platform::decodeImage(job.bytes, job.image);
    if (job.decoded && finish)
        finish(job.image);
    job.bytes = std::string();
}
