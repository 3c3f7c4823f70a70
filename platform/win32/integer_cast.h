// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Win32 passes pointers and handles through integer parameters (a message's WPARAM and
// LPARAM, LRESULT, a subclass's DWORD_PTR, a window's user data) and a child window's id
// through the menu handle of CreateWindowEx. These turn the one into the other where
// the API says what the integer is, in one place.
#pragma once

#include <windows.h>

namespace krevona::win32 {

// The pointer or handle that `value` carries.
template <typename To, typename From>
To FromInteger(From value) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the API defines the integer as this pointer
  return reinterpret_cast<To>(value);
}

// A child window's id as CreateWindowEx takes it.
inline HMENU ControlIdHandle(int id) { return FromInteger<HMENU>(static_cast<INT_PTR>(id)); }

}  // namespace krevona::win32
