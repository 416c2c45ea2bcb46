#pragma once

#include <optional>
#include <string>

/// The password that "Save Password" keeps, in the scrambled form that the credential service accepts, with the
/// address of the hub session service that it belongs to.
///
/// It lies in a file of its own beside the client's settings, readable by the owner alone, and is sent nowhere but
/// to that address.
struct SavedPassword {
    std::string address;
    std::string password;

    /// Nothing when none is saved or the file cannot be read.
    static std::optional<SavedPassword> read();
    /// An empty password removes the file. False when it could not be written.
    static bool write(const SavedPassword& saved);
    static std::string filePath();
};
