// Rows of a picture with its colours given by channel (a 24-bit PCX line:
// red, green, blue apart) turned into indices of a palette while the file
// is still being decoded: the decoder hands the rows over as they are done,
// and a worker thread maps them as they arrive. Decoding is one stream and
// mapping about as long again, so the two side by side take half the time.
// Without a spare processor (or threads, as in the page), or for a small
// picture, each row is mapped at once in the decoder's thread.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/nearest.h"

namespace kit {

// Whether the worker may map (it may, unless told otherwise); for
// measuring the mapping with and without it.
void map_beside_decoder(bool wanted);
// Has the worker build, in the background, every cell of the nearest
// colours of palette (the screen's, when a picture sets it), so that the
// first photo of a session finds them ready.
void prepare_nearest_table(const uint8_t* palette);
// Drops the nearest-colour cells kept from the pictures before: the next
// picture builds its own, as the first of a session does.
void forget_nearest_tables();

class MappedRows {
 public:
  // rows rows of width pixels each go into pixels (width apart), mapped to
  // target's nearest colours.
  MappedRows(const uint8_t* target, uint8_t* pixels, int width, int rows);
  ~MappedRows();  // waits for the worker
  MappedRows(const MappedRows&) = delete;
  MappedRows& operator=(const MappedRows&) = delete;

  // Row y, given as its three channels (each width bytes, plane bytes
  // apart), is decoded: it is copied for the worker or mapped now. Rows
  // come in order.
  void put(int y, const uint8_t* red, size_t plane);
  // Every row is in (or the decoding failed and the rest never comes):
  // returns once all rows given are mapped.
  void finish();
  // For the worker: maps the rows as they come.
  void work();

 private:
  uint8_t* pixels_;
  int width_, rows_;
  std::unique_ptr<NearestColour> nearest_;
  bool working_ = false;           // the worker maps; else put does
  std::vector<uint8_t> channels_;  // per row: red, green, blue, width each
  int put_ = 0;                    // rows put so far
  std::atomic<int> ready_{0};      // rows handed to the worker
  std::atomic<bool> sleeping_{false};
};

}  // namespace kit
