#pragma once
// An array of plain values that is allocated once at an upper bound, filled by the caller
// and then trimmed to what was written. Nothing is zero-filled, and the pages past what
// was written are never touched, so an upper bound costs address space, not memory.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace kelvane {

template <typename T>
class RawArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    RawArray() = default;
    RawArray(const RawArray&) = delete;
    RawArray& operator=(const RawArray&) = delete;
    RawArray(RawArray&& other) noexcept { swap(other); }
    RawArray& operator=(RawArray&& other) noexcept {
        RawArray(std::move(other)).swap(*this);
        return *this;
    }
    ~RawArray() { std::free(data_); }

    // Room for capacity elements, size 0; the old contents are dropped.
    void allocate(std::size_t capacity) {
        reset();
        data_ = static_cast<T*>(std::malloc(std::max<std::size_t>(capacity, 1) * sizeof(T)));
        if (!data_) throw std::bad_alloc();
        capacity_ = capacity;
    }
    // Room for at least capacity elements, the contents kept. A large block grows where
    // it lies or is moved by remapping its pages; nothing is copied then.
    void grow(std::size_t capacity) {
        if (capacity <= capacity_) return;
        void* larger = std::realloc(data_, capacity * sizeof(T));
        if (!larger) throw std::bad_alloc();
        data_ = static_cast<T*>(larger);
        capacity_ = capacity;
    }
    // Gives back the room past size. A large block shrinks where it lies; nothing is copied.
    void trim() {
        if (!data_ || size_ == capacity_) return;
        if (void* smaller = std::realloc(data_, std::max<std::size_t>(size_, 1) * sizeof(T)))
            data_ = static_cast<T*>(smaller);
        capacity_ = size_;
    }
    void reset() {
        std::free(data_);
        data_ = nullptr;
        size_ = capacity_ = 0;
    }
    void swap(RawArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    // The caller keeps within the capacity.
    void push_back(T value) { data_[size_++] = value; }
    void setSize(std::size_t size) { size_ = size; }

    T* data() { return data_; }
    const T* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }

private:
    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace kelvane
