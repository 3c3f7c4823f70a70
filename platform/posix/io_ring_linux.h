// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// A small submission ring of the kernel (io_uring), made with the raw system calls: many
// opens, reads and closes are handed to the kernel in one call, where each would
// otherwise be a call of its own (the calls' entry and exit cost more than their work
// for the small files of a typical tree).
//
// One ring per thread: it is registered with the thread that made it, and its own file
// descriptor is closed at once, so the ring takes no handle from the process's budget.
// Its files are direct descriptors of the ring (a table of kSlots), never in the
// process's table either.
#pragma once

#ifdef __linux__

#include <linux/io_uring.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace krevona {

class IoRing {
 public:
  // Direct descriptor slots; a batch uses one per file.
  static constexpr unsigned kSlots = 16;
  // Room for a batch of kSlots files, three requests each.
  static constexpr unsigned kEntries = 64;

  // The calling thread's ring, made on its first use; nullptr where the system has none
  // (an old kernel, io_uring turned off, a filter on system calls) or it could not be
  // made, and then for the rest of the thread's life.
  static IoRing* ForThisThread();

  ~IoRing();
  IoRing(const IoRing&) = delete;
  IoRing& operator=(const IoRing&) = delete;

  static_assert(kEntries >= 3 * kSlots);

  // The next free request, zeroed. At most kEntries are queued between two submits.
  io_uring_sqe* Queue();
  // Hands the queued requests to the kernel and waits until `wait` of them completed.
  // False when the kernel refused the call; what completed stays to be read.
  bool SubmitAndWait(unsigned wait);
  // The oldest unread completion, or nullptr; Pop marks it read.
  const io_uring_cqe* Peek() const;
  void Pop();

 private:
  IoRing() = default;
  bool Setup();

  int ring_fd_ = -1;  // the registered index once the descriptor is closed
  bool registered_ = false;
  bool broken_ = false;  // a call failed: requests may be left in the ring
  void* map_ = nullptr;  // the submission and completion rings, one mapping
  std::size_t map_size_ = 0;
  io_uring_sqe* sqes_ = nullptr;
  std::size_t sqes_size_ = 0;
  unsigned* sq_tail_ = nullptr;
  unsigned* sq_array_ = nullptr;
  unsigned sq_mask_ = 0;
  unsigned* cq_head_ = nullptr;
  unsigned* cq_tail_ = nullptr;
  unsigned cq_mask_ = 0;
  io_uring_cqe* cqes_ = nullptr;
  unsigned queued_ = 0;      // requests queued since the last submit
  unsigned local_tail_ = 0;  // the tail with those requests
};

}  // namespace krevona

#endif  // __linux__
