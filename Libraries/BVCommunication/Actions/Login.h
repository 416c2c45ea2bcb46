#pragma once

// How a request proves who sends it.

namespace bv::actions::login {

/// From the session services to the credential service, with a client's proof of login and ProjectName. Answered with
/// Ok and an object of Username and Collection when that account may open the project.
inline constexpr char AuthorizeSession[] = "Session.Authorize";

/// From a session's service to the credential service, with the proof of the session's login and Collection: a database
/// login for the code of users that the service runs, which reaches that project's collections and reads the shared
/// databases, and nothing else. Answered with Ok and an object of DB.Username and DB.Password. It ends with the
/// login that asked for it, or before, with EndProjectLogin and its DB.Username.
inline constexpr char CreateProjectLogin[] = "ProjectLogin.Create";
inline constexpr char EndProjectLogin[] = "ProjectLogin.End";

} // namespace bv::actions::login

namespace bv::keys::login {

/// The proof of login: the name, and either the password (scrambled if so marked) or a single sign-on token.
inline constexpr char LoggedInUsername[] = "LoggedInUsername";
inline constexpr char LoggedInUserPassword[] = "LoggedInUserPassword";
inline constexpr char EncryptedPassword[] = "EncryptedPassword";
inline constexpr char AuthToken[] = "AuthToken";

/// An account.
inline constexpr char Username[] = "Username";
inline constexpr char Password[] = "Password";

/// The database user of one login.
inline constexpr char DatabaseUsername[] = "DB.Username";
inline constexpr char DatabasePassword[] = "DB.Password";

inline constexpr char ProjectName[] = "ProjectName";
inline constexpr char Collection[] = "Collection";

/// Of the credential service's reply to a request that it refuses.
inline constexpr char ErrorDescription[] = "description";

} // namespace bv::keys::login
