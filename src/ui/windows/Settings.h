#pragma once

namespace kavrion {

// Fixed settings of the program: the maker's web site (a host name) and e-mail address.
namespace Settings {
inline constexpr char kWebSiteAddress[] = "www.kavrion.example";
inline constexpr char kMailAddress[] = "contact@kavrion.example";
}  // namespace Settings

}  // namespace kavrion
