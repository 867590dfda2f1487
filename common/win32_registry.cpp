#include "common/win32_registry.h"

#include <utility>
#include <vector>

#include "common/win32_handles.h"

namespace reg {
namespace {

constexpr BYTE kNotNul = 0xFF;

class Win32Key : public Key {
  public:
    explicit Win32Key(win32::RegistryKey key) : key_(std::move(key)) {}

    QueryResult Query(const char* name, void* data, uint32_t* size) override {
        DWORD bytes = *size;
        const LONG rc =
            RegQueryValueExA(key_.get(), name, nullptr, nullptr, static_cast<BYTE*>(data), &bytes);
        *size = bytes;
        if (rc == ERROR_SUCCESS) return QueryResult::Ok;
        if (rc == ERROR_MORE_DATA) return QueryResult::TooLarge;
        return QueryResult::Missing;
    }

    // RegSetValueExA reads the byte after a text whose last byte is not a
    // NUL, and stores an extra NUL when that byte is one. A copy followed by
    // a byte that is not a NUL keeps the value exactly `size` bytes and the
    // system inside the caller's data.
    void Set(const char* name, ValueType type, const void* data, uint32_t size) override {
        const auto* bytes = static_cast<const BYTE*>(data);
        if (type != ValueType::String || size == 0) {
            RegSetValueExA(key_.get(), name, 0, static_cast<DWORD>(type), bytes, size);
            return;
        }
        std::vector<BYTE> guarded(bytes, bytes + size);
        guarded.push_back(kNotNul);
        RegSetValueExA(key_.get(), name, 0, static_cast<DWORD>(type), guarded.data(), size);
    }

  private:
    win32::RegistryKey key_;
};

}  // namespace

std::unique_ptr<Key> Win32Registry::OpenForRead() {
    win32::RegistryKey key;
    if (RegOpenKeyExA(root_, path_, 0, KEY_QUERY_VALUE, key.out()) != ERROR_SUCCESS) return nullptr;
    return std::make_unique<Win32Key>(std::move(key));
}

std::unique_ptr<Key> Win32Registry::OpenForWrite() {
    win32::RegistryKey key;
    if (RegCreateKeyExA(root_, path_, 0, const_cast<char*>(className_), REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, key.out(), nullptr) != ERROR_SUCCESS) {
        return nullptr;
    }
    return std::make_unique<Win32Key>(std::move(key));
}

}  // namespace reg
