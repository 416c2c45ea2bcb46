#pragma once

/// Refusals of the credential service that a client tells apart from the others.
namespace bv::refusals::credentials {

/// The proof of login of a request (name and password, or single sign-on token) does not hold.
inline constexpr char NotAuthenticated[] =
    "The User could not be authenticated! Please logout and attempt to log in again!";

} // namespace bv::refusals::credentials
