#pragma once

namespace kavrion {

// Fixed settings of the program: the maker's web site (a host name) and e-mail address.
namespace Settings {
inline constexpr char WebSiteAddress[] = "www.kavrion.example";
inline constexpr char MailAddress[] = "contact@kavrion.example";
}  // namespace Settings

}  // namespace kavrion
