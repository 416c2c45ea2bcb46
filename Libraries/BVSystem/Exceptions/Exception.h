#pragma once

#include "BVSystem/Export.h"

#include <exception>
#include <memory>
#include <string>

namespace bv {

/// The base of the system's own exceptions. The message is what `what()` returns.
class BV_SYSTEM_EXPORT GeneralException : public std::exception {
public:
    explicit GeneralException(std::string message);

    const char* what() const noexcept override;

private:
    /// Shared, so that copying an exception cannot throw.
    std::shared_ptr<const std::string> m_message;
};

/// An argument that the operation cannot work with.
class BV_SYSTEM_EXPORT InvalidArgumentException : public GeneralException {
public:
    using GeneralException::GeneralException;
};

/// A value of another type than the operation needs.
class BV_SYSTEM_EXPORT InvalidTypeException : public GeneralException {
public:
    using GeneralException::GeneralException;
};

/// Data of a version that cannot be read.
class BV_SYSTEM_EXPORT InvalidVersionException : public GeneralException {
public:
    using GeneralException::GeneralException;
};

/// An object that must exist is missing.
class BV_SYSTEM_EXPORT NullPointerException : public GeneralException {
public:
    using GeneralException::GeneralException;
};

/// A value or index outside its allowed range.
class BV_SYSTEM_EXPORT OutOfBoundsException : public GeneralException {
public:
    using GeneralException::GeneralException;
};

/// A look-up without a match.
class BV_SYSTEM_EXPORT ObjectNotFoundException : public GeneralException {
public:
    using GeneralException::GeneralException;
};

/// A name or ID that is already taken.
class BV_SYSTEM_EXPORT ObjectAlreadyExistsException : public GeneralException {
public:
    using GeneralException::GeneralException;
};

/// A failure that the caller could not have foreseen.
class BV_SYSTEM_EXPORT RuntimeException : public GeneralException {
public:
    using GeneralException::GeneralException;
};

/// A text that does not describe the expected object.
class BV_SYSTEM_EXPORT DeserializationException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

/// A call that the object's state does not allow.
class BV_SYSTEM_EXPORT IllegalStateException : public GeneralException {
public:
    using GeneralException::GeneralException;
};

/// Use before initialisation.
class BV_SYSTEM_EXPORT NotInitializedException : public IllegalStateException {
public:
    using IllegalStateException::IllegalStateException;
};

/// A failed operation on a file.
class BV_SYSTEM_EXPORT FileException : public GeneralException {
public:
    using GeneralException::GeneralException;
};

/// A file cannot be opened.
class BV_SYSTEM_EXPORT FileOpenException : public FileException {
public:
    using FileException::FileException;
};

/// Reading from an open file fails.
class BV_SYSTEM_EXPORT FileReadException : public FileException {
public:
    using FileException::FileException;
};

/// Writing to an open file fails.
class BV_SYSTEM_EXPORT FileWriteException : public FileException {
public:
    using FileException::FileException;
};

/// A failed operation on folders or paths.
class BV_SYSTEM_EXPORT FileSystemException : public GeneralException {
public:
    using GeneralException::GeneralException;
};

/// A folder is missing and was not or could not be created.
class BV_SYSTEM_EXPORT DirectoryNotFoundException : public FileSystemException {
public:
    using FileSystemException::FileSystemException;
};

} // namespace bv
