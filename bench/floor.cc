// The least a first conversion of a stock file must do, for timing the
// converter against: reads the old price file once, in 256 KiB pieces
// through one reused buffer, and writes as many bytes as the new files of
// the largest stock file hold (2.6 MB) under a temporary name, then renames
// it in place:
//   floor OLD_PRICE_FILE NEW_FILE
// The bytes written are those read, over and over: what they are does not
// matter for the time.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: floor OLD_PRICE_FILE NEW_FILE\n");
    return 2;
  }
  constexpr std::size_t kPiece = 256 * 1024;
  constexpr std::size_t kWritten = 2600 * 1000;
  std::vector<char> buffer(kPiece);

  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::setvbuf(in, nullptr, _IONBF, 0);
  std::size_t got = 0;
  std::size_t piece = 0;
  while ((piece = std::fread(buffer.data(), 1, kPiece, in)) > 0) got += piece;
  std::fclose(in);

  const std::string temporary = std::string(argv[2]) + ".tmp";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (out == nullptr) {
    std::perror(temporary.c_str());
    return 1;
  }
  std::setvbuf(out, nullptr, _IONBF, 0);
  bool written = true;
  for (std::size_t done = 0; done < kWritten && written;) {
    const std::size_t size = std::min(kPiece, kWritten - done);
    written = std::fwrite(buffer.data(), 1, size, out) == size;
    done += size;
  }
  if (std::fclose(out) != 0 || !written ||
      std::rename(temporary.c_str(), argv[2]) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return got > 0 ? 0 : 1;
}
