// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#ifdef __linux__

#include "platform/posix/io_ring_linux.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <new>

namespace krevona {

namespace {

int RingSetup(unsigned entries, io_uring_params& p) {
  return static_cast<int>(syscall(__NR_io_uring_setup, entries, &p));
}

int RingEnter(int fd, unsigned submit, unsigned wait, unsigned flags) {
  return static_cast<int>(syscall(__NR_io_uring_enter, fd, submit, wait, flags, nullptr, 0));
}

int RingRegister(int fd, unsigned op, void* arg, unsigned count) {
  return static_cast<int>(syscall(__NR_io_uring_register, fd, op, arg, count));
}

template <typename T>
T* At(void* base, std::size_t offset) {
  return reinterpret_cast<T*>(static_cast<unsigned char*>(base) + offset);
}

unsigned LoadAcquire(const unsigned* p) { return __atomic_load_n(p, __ATOMIC_ACQUIRE); }
void StoreRelease(unsigned& at, unsigned v) { __atomic_store_n(&at, v, __ATOMIC_RELEASE); }

}  // namespace

namespace {

// The rings are dropped with their threads through a key of the thread library: a
// thread_local object with a destructor would have the C library allocate when it is
// first made, and abort the process where that allocation fails.
void DropRing(void* ring) { delete static_cast<IoRing*>(ring); }

bool RingKey(pthread_key_t& key) {
  static pthread_key_t made;
  static const bool ok = pthread_key_create(&made, DropRing) == 0;
  key = made;
  return ok;
}

}  // namespace

IoRing* IoRing::ForThisThread() {
  thread_local IoRing* ring = nullptr;
  thread_local bool tried = false;
  if (!tried) {
    tried = true;
    pthread_key_t key;
    if (!RingKey(key)) return nullptr;
    std::unique_ptr<IoRing> made(new (std::nothrow) IoRing);
    if (made && made->Setup() && pthread_setspecific(key, made.get()) == 0) ring = made.release();
  }
  return ring && !ring->broken_ ? ring : nullptr;
}

bool IoRing::Setup() {
  io_uring_params p{};
  // The completions are taken only by the thread that submits, when it waits for them:
  // the kernel then runs the completion work in that call instead of interrupting the
  // thread. Older kernels refuse the flags, and take the plain ring.
  p.flags = IORING_SETUP_SINGLE_ISSUER | IORING_SETUP_DEFER_TASKRUN;
  int fd = RingSetup(kEntries, p);
  if (fd < 0 && errno == EINVAL) {
    p = {};
    fd = RingSetup(kEntries, p);
  }
  if (fd < 0) return false;
  ring_fd_ = fd;
  // Both rings in one mapping, and no completion ever dropped (every kernel since 5.5);
  // older ones are not served.
  if (!(p.features & IORING_FEAT_SINGLE_MMAP) || !(p.features & IORING_FEAT_NODROP)) return false;
  map_size_ = std::max<std::size_t>(p.sq_off.array + p.sq_entries * sizeof(unsigned),
                                    p.cq_off.cqes + p.cq_entries * sizeof(io_uring_cqe));
  map_ = mmap(nullptr, map_size_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd,
              IORING_OFF_SQ_RING);
  if (map_ == MAP_FAILED) {
    map_ = nullptr;
    return false;
  }
  sqes_size_ = p.sq_entries * sizeof(io_uring_sqe);
  void* sqes = mmap(nullptr, sqes_size_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd,
                    IORING_OFF_SQES);
  if (sqes == MAP_FAILED) return false;
  sqes_ = static_cast<io_uring_sqe*>(sqes);
  sq_tail_ = At<unsigned>(map_, p.sq_off.tail);
  sq_array_ = At<unsigned>(map_, p.sq_off.array);
  sq_mask_ = *At<unsigned>(map_, p.sq_off.ring_mask);
  cq_head_ = At<unsigned>(map_, p.cq_off.head);
  cq_tail_ = At<unsigned>(map_, p.cq_off.tail);
  cq_mask_ = *At<unsigned>(map_, p.cq_off.ring_mask);
  cqes_ = At<io_uring_cqe>(map_, p.cq_off.cqes);
  local_tail_ = *sq_tail_;

  // An empty table of direct descriptors, filled by the opens of each batch.
  int slots[kSlots];
  std::fill(std::begin(slots), std::end(slots), -1);
  if (RingRegister(fd, IORING_REGISTER_FILES, slots, kSlots) < 0) return false;
  // The ring is reached through its registered index from now on, and its descriptor is
  // closed: a search plans its handles without it.
  io_uring_rsrc_update update{};
  update.offset = ~0u;  // any free index
  update.data = static_cast<uint64_t>(fd);
  if (RingRegister(fd, IORING_REGISTER_RING_FDS, &update, 1) != 1) return false;
  close(fd);
  ring_fd_ = static_cast<int>(update.offset);
  registered_ = true;
  return true;
}

IoRing::~IoRing() {
  // A registered ring goes with its thread; the mappings are ours to drop.
  if (sqes_) munmap(sqes_, sqes_size_);
  if (map_) munmap(map_, map_size_);
  if (!registered_ && ring_fd_ >= 0) close(ring_fd_);
}

io_uring_sqe* IoRing::Queue() {
  const unsigned index = local_tail_ & sq_mask_;
  io_uring_sqe* sqe = &sqes_[index];
  std::memset(sqe, 0, sizeof *sqe);
  sq_array_[index] = index;
  ++local_tail_;
  ++queued_;
  return sqe;
}

bool IoRing::SubmitAndWait(unsigned wait) {
  if (broken_) return false;
  StoreRelease(*sq_tail_, local_tail_);
  unsigned flags = IORING_ENTER_GETEVENTS;
  if (registered_) flags |= IORING_ENTER_REGISTERED_RING;
  // A signal may end a call after it submitted and before `wait` completions came; the
  // call is made again until both are done.
  for (;;) {
    const int done = RingEnter(ring_fd_, queued_, wait, flags);
    if (done < 0) {
      if (errno == EINTR) continue;
      // Requests that the kernel never took would go with the next call: the ring is
      // not used again.
      broken_ = true;
      return false;
    }
    if (done == 0 && queued_ > 0) {
      broken_ = true;
      return false;
    }
    queued_ -= std::min(queued_, static_cast<unsigned>(done));
    if (queued_ == 0 && LoadAcquire(cq_tail_) - *cq_head_ >= wait) return true;
  }
}

const io_uring_cqe* IoRing::Peek() const {
  const unsigned head = *cq_head_;
  if (head == LoadAcquire(cq_tail_)) return nullptr;
  return &cqes_[head & cq_mask_];
}

void IoRing::Pop() { StoreRelease(*cq_head_, *cq_head_ + 1); }

}  // namespace krevona

#endif  // __linux__
