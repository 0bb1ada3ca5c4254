// A small stand-in for libFuzzer, so the fuzz targets run in every CI build with g++: each seed
// file is tried as it is, then in a fixed number of deterministic mutations (byte flips, inserts,
// deletions, truncations and splices with other seeds). Built with clang and -fsanitize=fuzzer the
// same targets run under libFuzzer instead (this file is then left out).
//
//   fuzz_target CORPUS_DIR [MUTATIONS_PER_SEED]

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::string> read_seeds(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

std::string mutate(std::string s, const std::vector<std::string>& seeds, std::mt19937& rng) {
    const char interesting[] = "{}[]\":,#0123456789-.eE \n\\";
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = s.empty() ? 0 : rng() % s.size();
        switch (rng() % 6) {
            case 0:
                if (!s.empty()) s[at] = static_cast<char>(rng());
                break;
            case 1:
                s.insert(at, 1, interesting[rng() % (sizeof interesting - 1)]);
                break;
            case 2:
                if (!s.empty()) s.erase(at, 1 + rng() % 8);
                break;
            case 3:
                s.resize(at);
                break;
            case 4: {
                const std::string& other = seeds[rng() % seeds.size()];
                if (!other.empty()) s.insert(at, other.substr(rng() % other.size(), 1 + rng() % 32));
                break;
            }
            default:
                if (!s.empty()) s[at] = interesting[rng() % (sizeof interesting - 1)];
                break;
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [MUTATIONS_PER_SEED]\n", argv[0]);
        return 2;
    }
    const int mutations = argc > 2 ? std::stoi(argv[2]) : 200;
    const auto seeds = read_seeds(argv[1]);
    if (seeds.empty()) {
        std::fprintf(stderr, "%s: no seed files in %s\n", argv[0], argv[1]);
        return 2;
    }
    std::mt19937 rng(12345);
    long runs = 0;
    for (const auto& seed : seeds) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
        ++runs;
        for (int i = 0; i < mutations; ++i) {
            const std::string input = mutate(seed, seeds, rng);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
            ++runs;
        }
    }
    std::printf("%ld inputs, no crash\n", runs);
    return 0;
}
