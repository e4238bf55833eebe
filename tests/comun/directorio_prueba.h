// A scratch directory for one test, named after it:
// <temp>/gralo_<suite>_<test>_XXXXXX. The suffix keeps apart the same test
// run at once by several processes (ctest -j, several checkouts on one
// machine). The directory and all it holds go with the object, write
// permissions given back first so that a test that took them away still
// leaves nothing behind.
//
//     prueba::DirectorioPrueba dir;              // a member of the fixture
//     Grabar(dir.Ruta("GET3"));                  // <dir>/GET3
//     model::modelo().DirDatos = dir.Dir();      // with the trailing "/"
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace prueba {

class DirectorioPrueba {
public:
    DirectorioPrueba() {
        std::string nombre = "gralo";
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
            nombre += std::string("_") + info->test_suite_name() + "_" + info->name();
        // Parameterised tests are named "Suite/Test/0".
        for (char& c : nombre)
            if (c == '/') c = '_';
        std::string plantilla = (std::filesystem::temp_directory_path() / (nombre + "_XXXXXX")).string();
        if (::mkdtemp(plantilla.data()) == nullptr)
            throw std::filesystem::filesystem_error("mkdtemp", plantilla,
                                                    std::error_code(errno, std::generic_category()));
        camino_ = plantilla;
    }
    ~DirectorioPrueba() {
        std::error_code e;
        std::filesystem::permissions(camino_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, e);
        for (auto it = std::filesystem::recursive_directory_iterator(camino_, e);
             !e && it != std::filesystem::recursive_directory_iterator(); it.increment(e))
            if (it->is_directory(e))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, e);
        std::filesystem::remove_all(camino_, e);
    }
    DirectorioPrueba(const DirectorioPrueba&) = delete;
    DirectorioPrueba& operator=(const DirectorioPrueba&) = delete;

    const std::filesystem::path& Camino() const { return camino_; }
    std::string Dir() const { return camino_.string() + "/"; }   // as DirDatos keeps it
    std::string Ruta(const std::string& nombre) const { return (camino_ / nombre).string(); }

private:
    std::filesystem::path camino_;
};

}  // namespace prueba
