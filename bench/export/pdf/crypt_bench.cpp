// The primitives of PDF encryption on a megabyte of data (MD5, RC4), and the making of a
// 128-bit handler (100 MD5 rounds and 40 RC4 key set-ups for /O, the file key and /U).
#include <benchmark/benchmark.h>

#include <string>

#include "export/pdf/crypt_primitives.h"
#include "export/pdf/pdf_encryption.h"

namespace {

using namespace ox;

const std::string& Megabyte() {
  static const std::string data = [] {
    std::string bytes(1 << 20, '\0');
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>(k * 31 + 7);
    return bytes;
  }();
  return data;
}

void BM_MD5(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MD5Digest(Megabyte()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Megabyte().size()));
}
BENCHMARK(BM_MD5)->Unit(benchmark::kMillisecond);

void BM_RC4(benchmark::State& state) {
  std::string data = Megabyte();
  for (auto _ : state) {
    ToxRC4 rc4("0123456789abcdef");
    rc4.Crypt(data);
    benchmark::DoNotOptimize(data.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_RC4)->Unit(benchmark::kMillisecond);

void BM_Handler128(benchmark::State& state) {
  ToxPDFEncryptionSettings settings;
  settings.OwnerPassword = "owner";
  settings.UserPassword = "user";
  for (auto _ : state) {
    ToxPDFEncryption handler("report.pdf", "D:20240315143005+01'00'", settings);
    benchmark::DoNotOptimize(handler.FileKey().data());
  }
}
BENCHMARK(BM_Handler128)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
