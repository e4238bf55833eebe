// The program directory: the settings, catalogues, message texts, pictures
// and help documents the program reads by name (KALO.INI, VIRNA41.MSJ,
// COLORES, ...). It lives in two places:
//
//   - the installed copy, read-only: <prefix>/share/gralo/ beside the
//     installed executable (<prefix>/bin/gralo); run from a build tree, the
//     source tree's data/ folder, found from the executable's path (see
//     DirProgramaInstalado);
//   - the user's writable copy: $XDG_DATA_HOME/gralo/ (an absolute
//     XDG_DATA_HOME only), else ~/.local/share/gralo/.
//
// A file is read from the writable copy when it is there, else from the
// installed one; every write goes to the writable copy, which is created on
// first need. DirPrograma (model::modelo().DirPrograma) is the writable
// copy's directory.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The installed program directory, with a trailing "/". Looked up once
// from the executable's path: <exe dir>/../share/gralo/ when it holds
// KALO.INI; otherwise, walking up from the executable's directory, a
// folder data/ holding KALO.INI, or a CMakeCache.txt whose source directory
// has one. "" when none is found (every read then fails as a missing file).
std::string DirProgramaInstalado();
// The user's writable program directory, with a trailing "/" (it may not
// exist yet).
std::string DirProgramaUsuario();

// The path to read a program-directory file from: the writable copy when
// the file exists there, else the installed file (names are matched without
// regard to case in both, as the old file system did). A file in neither
// gives the installed path, so that opening it fails as a missing file.
std::string RutaPrograma(std::string_view nombre);
// The path to write a program-directory file to: always in the writable
// copy, whose directory is created when missing. A file that only the
// installed copy holds is copied first, so that files written in place
// (records, appends) start from the shipped contents.
std::string RutaProgramaEscritura(std::string_view nombre);

// Puts the two directories somewhere else (tests); "" keeps the lookup of
// that one.
void FijarDirectoriosPrograma(const std::string& instalado, const std::string& usuario);

}  // namespace shell
