/*
 * Draws the table's random values and rebuilds a stock order from a seed. The unseeded draws share
 * one std::mt19937, which Reseed refills from std::random_device before each number. The seeded
 * path does not touch that generator: SeededOrder makes a local SeededRandom, draws one key per
 * index and sorts the indices by key, so equal seed and count give the same permutation.
 * GetRandomSeed supplies such seeds, and the picked nickname is kept in a static so that the next
 * pick can differ.
 */
#include "game/rules/Randomizer.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <new>
#include <random>
#include <stdexcept>

#include "game/rules/Constants.h"

namespace gin {

namespace {

constexpr int32_t kMBig = 2147483647;
constexpr int32_t kMSeed = 161803398;

// Signed 32-bit subtraction with two's-complement wrap-around.
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// The shared generator of the unseeded draws; every draw reseeds it from a fresh random value.
std::mt19937& Shared() {
    static std::mt19937 generator;
    return generator;
}

void Reseed() {
    static std::random_device device;
    Shared().seed(device());
}

int LocalDateNumber() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

std::string& LastName() {
    static std::string name;
    return name;
}

}  // namespace

SeededRandom::SeededRandom(int32_t seed) {
    // Negating the smallest int32_t would overflow, so it is mapped to the largest value; seeds 5
    // and -5 build the same table.
    const int32_t a = seed == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max()
                                                                    : (seed < 0 ? -seed : seed);
    int32_t mj = WrapSub(kMSeed, a);
    m_Table[0] = 0;
    m_Table[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1 .. 54 fills slots 21, 42, 8, ... and reaches each of
        // 1 .. 54 once; slot 55 already holds the start value.
        const int ii = (21 * i) % 55;
        m_Table[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = static_cast<int32_t>(static_cast<uint32_t>(mk) + static_cast<uint32_t>(kMBig));
        mj = m_Table[ii];
    }
    for (int pass = 0; pass < 4; ++pass)
        for (int i = 1; i < 56; ++i) {
            m_Table[i] = WrapSub(m_Table[i], m_Table[1 + (i + 30) % 55]);
            if (m_Table[i] < 0) m_Table[i] = static_cast<int32_t>(static_cast<uint32_t>(m_Table[i]) + static_cast<uint32_t>(kMBig));
        }
    m_Inext = 0;
    m_Inextp = 21;
}

int32_t SeededRandom::Next() {
    if (++m_Inext >= 56) m_Inext = 1;
    if (++m_Inextp >= 56) m_Inextp = 1;
    int32_t r = WrapSub(m_Table[m_Inext], m_Table[m_Inextp]);
    // Keeps the result below kMBig; a negative difference is lifted instead, so -1 becomes
    // 2147483646.
    if (r == kMBig) --r;
    if (r < 0) r = static_cast<int32_t>(static_cast<uint32_t>(r) + static_cast<uint32_t>(kMBig));
    m_Table[m_Inext] = r;
    return r;
}

int32_t SeededRandom::Next(int32_t min, int32_t max) {
    const double sample = Next() * (1.0 / kMBig);
    const double range = static_cast<double>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Truncation keeps max out: seed 0 first gives 1559595546, so Next(0, 10) scales about 0.726
    // to 7.
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(sample * range));
}

float Randomizer::GetRandomNumber(float min, float max) {
    Reseed();
    const double t = static_cast<double>(Shared()()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

int Randomizer::GetRandomNumber(int min, int max) {
    Reseed();
    // An empty range must leave here, since the distribution below needs its lower bound no higher
    // than its upper one.
    if (max <= min) return min;
    std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(max) - 1);
    return static_cast<int>(dist(Shared()));
}

bool Randomizer::GetRandomDecision() { return GetRandomNumber(0, 2) == 0; }

bool Randomizer::GetRandomDecision(float percentChance) {
    return percentChance >= static_cast<float>(GetRandomNumber(0, 101));
}

int Randomizer::GetRandomSeed() { return GetRandomNumber(0, LocalDateNumber()); }

std::vector<std::size_t> Randomizer::SeededOrder(int seed, std::size_t count) {
    SeededRandom random(seed);
    std::vector<std::pair<int32_t, std::size_t>> keyed(count);
    for (std::size_t i = 0; i < count; ++i) keyed[i] = {random.Next(), i};
    // The sort must be stable: with equal keys std::sort could order the indices differently
    // between standard libraries and change a restored stock.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = keyed[i].second;
    return order;
}

std::optional<std::vector<int>> Randomizer::GetRandomDeckFromSeed(int seed, int elementsCount) {
    // A negative count cast to std::size_t would turn into a huge one.
    if (elementsCount < 0) return std::nullopt;
    try {
        const std::vector<std::size_t> order = SeededOrder(seed, static_cast<std::size_t>(elementsCount));
        return std::vector<int>(order.begin(), order.end());
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    } catch (const std::length_error&) {
        return std::nullopt;
    }
}

std::optional<std::vector<int>> Randomizer::GetDailyUniqueCardOrder() {
    return GetRandomDeckFromSeed(LocalDateNumber(), 52);
}

std::string Randomizer::GetRandomName() {
    const auto& names = Constants::namesArray;
    std::string pick;
    do {
        // Needs at least two different names in the array, or the repeat test could hold forever.
        pick = std::string(names[static_cast<std::size_t>(GetRandomNumber(0, static_cast<int>(names.size())))]);
    } while (pick == LastName());
    LastName() = pick;
    return pick;
}

const std::string& Randomizer::lastUsedBotName() { return LastName(); }

}  // namespace gin
