// Where this machine's caches end for a thread: each of N threads (one a core) chases pointers through
// a random cycle over its own working set, and prints the nanoseconds a load takes, for working sets
// from 64 KB to 16 MB a thread. One thread against N shows what the cores share; two threads on chosen
// cores show which cores share a cache.
//
//   g++ -O2 -std=c++20 -pthread bench/scaling/cache_cliff.cpp -o /tmp/cache_cliff
//   /tmp/cache_cliff 0 ; /tmp/cache_cliff 0-14 ; /tmp/cache_cliff 0,1      # the cores, one thread each
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <pthread.h>
#include <random>
#include <sched.h>
#include <thread>
#include <vector>

namespace {

struct Node {
    Node* next;
    char pad[56]; // one node a cache line
};

double chase(std::size_t bytes, unsigned seed) {
    const std::size_t n = std::max<std::size_t>(bytes / sizeof(Node), 2);
    std::vector<Node> nodes(n);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(seed));
    for (std::size_t i = 0; i < n; ++i)
        nodes[order[i]].next = &nodes[order[(i + 1) % n]];
    Node* p = &nodes[order[0]];
    for (std::size_t i = 0; i < 2 * n; ++i)
        p = p->next; // warm
    const std::size_t loads = std::max<std::size_t>(5'000'000, 4 * n);
    const auto t0 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < loads; ++i)
        p = p->next;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (p == nullptr) std::puts("");
    return s * 1e9 / static_cast<double>(loads);
}

void pin(int core) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> cores;
    for (char* range = std::strtok(argc > 1 ? argv[1] : nullptr, ","); range;
         range = std::strtok(nullptr, ",")) {
        const int lo = std::atoi(range);
        const char* dash = std::strchr(range, '-');
        for (int c = lo; c <= (dash ? std::atoi(dash + 1) : lo); ++c)
            cores.push_back(c);
    }
    if (cores.empty()) cores.push_back(0);
    const int threads = static_cast<int>(cores.size());
    std::printf("%-10s %8s %12s %12s\n", "KB/thread", "threads", "ns/load mean", "ns/load max");
    for (std::size_t kb : {64, 256, 512, 1024, 2048, 4096, 8192, 16384}) {
        std::vector<double> ns(static_cast<std::size_t>(threads));
        std::atomic<int> ready{0};
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&, t] {
                pin(cores[static_cast<std::size_t>(t)]);
                ready.fetch_add(1);
                while (ready.load() < threads) {
                }
                ns[static_cast<std::size_t>(t)] = chase(kb * 1024, 7u + static_cast<unsigned>(t));
            });
        for (auto& t : pool)
            t.join();
        double sum = 0, worst = 0;
        for (double v : ns) {
            sum += v;
            worst = std::max(worst, v);
        }
        std::printf("%-10zu %8d %12.2f %12.2f\n", kb, threads, sum / threads, worst);
    }
}
