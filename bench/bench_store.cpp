// bench_store.cpp — what a durable write to the player's store file costs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/storage/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {
// A store opened on a file in a fresh temporary directory.
class StoreFile {
public:
  StoreFile() {
    std::string pattern = (fs::temp_directory_path() / "bench-store-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    store.Open(dir_ / "progress.db");
  }
  ~StoreFile() {
    store.Close();
    fs::remove_all(dir_);
  }
  KeyValueStore store;

private:
  fs::path dir_;
};

void BM_SetInt(benchmark::State& state) {
  StoreFile file;
  int value = 0;
  for (auto _ : state) file.store.SetInt("Coin", ++value);
}
BENCHMARK(BM_SetInt);

// The six values of the progress record in one transaction, as every property assignment does.
void BM_SetRecord(benchmark::State& state) {
  StoreFile file;
  int value = 0;
  for (auto _ : state) {
    ++value;
    file.store.SetInts({{"Coin", value},
                        {"Sound", 0},
                        {"Music", 1},
                        {"PlayerLocked3", 1},
                        {"Level", value % 20},
                        {"UnlockLevel", value % 20}});
  }
}
BENCHMARK(BM_SetRecord);
}  // namespace
