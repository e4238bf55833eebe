#include <gtest/gtest.h>

#include "platform/guion_prueba.h"
#include "shell/nombres_trabajo.h"

namespace {

class TeclaNombre : public ConGuion {};

TEST_F(TeclaNombre, FiltraYPita) {
    EXPECT_EQ(shell::FiltrarTeclaNombre('a', 0), 'A');
    EXPECT_EQ(shell::FiltrarTeclaNombre('5', 5), '5');
    EXPECT_EQ(guion.Pitidos(), 0);
    EXPECT_EQ(shell::FiltrarTeclaNombre('X', 6), 0);   // a seventh character
    EXPECT_EQ(shell::FiltrarTeclaNombre(8, 6), 8);     // Backspace always passes
    for (int c : std::initializer_list<int>{'.', ',', '\\', ' ', '/', '?', '*', '"', 9}) EXPECT_EQ(shell::FiltrarTeclaNombre(c, 1), 0) << c;
    EXPECT_EQ(guion.Pitidos(), 10);
}

}  // namespace
