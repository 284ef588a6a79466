#pragma once

#include "platform/runtime.hpp"

#include <exception>
#include <string>
#include <string_view>

namespace tamblor::fuzz {

/// A runtime without a window for one fuzz target: a manual clock, the shipped data, and a store folder of
/// its own that is removed at exit, so that no input reaches the player's files. Traces and warnings are
/// dropped, since every input would print them.
class FuzzRuntime final {
public:
    FuzzRuntime();
    FuzzRuntime(const FuzzRuntime&) = delete;
    FuzzRuntime& operator=(const FuzzRuntime&) = delete;
    ~FuzzRuntime();

    /// The one of the process, made at the first call.
    static FuzzRuntime& instance();

    platform::Runtime* operator->() { return _runtime.get(); }

    /// The temporary folder that holds the store folder and a data folder searched before the shipped one.
    [[nodiscard]] const std::string& folder() const { return _folder; }

    /// Writes a file into the data folder that is searched first.
    void writeData(const std::string& path, std::string_view content) const;

private:
    std::string _folder;
    std::unique_ptr<platform::Runtime> _runtime;
};

/// A reader's refusal is a fine answer. With TAMBLOR_FUZZ_VERBOSE set, as when replaying one input, it is
/// printed on standard error.
void refused(const std::exception& error);

} // namespace tamblor::fuzz
