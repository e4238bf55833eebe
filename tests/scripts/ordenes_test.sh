#!/usr/bin/env bash
# The set-up, start and test commands on a copy of scripts/, with apt-get,
# sudo, dpkg-query, cmake and ctest standing in for the real ones and a
# program that only says it ran. Checks what each command installs and
# builds, and that a second set-up on a complete machine installs nothing.
set -euo pipefail
fuente=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
arbol=$tmp/arbol
mkdir -p "$arbol/scripts" "$arbol/build/src" "$tmp/bin"
cp "$fuente"/scripts/setup.sh "$fuente"/scripts/gralo.sh "$fuente"/scripts/test.sh "$arbol/scripts/"
export REGISTRO=$tmp/registro

sustituto() {   # name, body
  printf '#!/usr/bin/env bash\n%s\n' "$2" > "$tmp/bin/$1"
  chmod +x "$tmp/bin/$1"
}
# A package is installed unless FALTAN names it.
sustituto dpkg-query 'p="${@: -1}"; case " $FALTAN " in *" $p "*) exit 1;; esac; printf "install ok installed"'
sustituto apt-get 'echo "apt-get $*" >> "$REGISTRO"'
sustituto sudo '"$@"'
sustituto cmake 'echo "cmake $*" >> "$REGISTRO"'
sustituto ctest 'echo "ctest $*" >> "$REGISTRO"'
sustituto nproc 'echo 4'
printf '#!/usr/bin/env bash\necho "gralo $*" >> "$REGISTRO"\n' > "$arbol/build/src/gralo"
chmod +x "$arbol/build/src/gralo"
export PATH=$tmp/bin:$PATH

fallos=0
falla() { echo "FALLO: $1"; echo "--- registro:"; cat "$REGISTRO" 2>/dev/null || true; fallos=$((fallos + 1)); }
tiene() { grep -q -- "$1" "$REGISTRO"; }

# A fresh machine without the run-time packages: the start command installs
# them, builds the program alone and starts it with its arguments.
: > "$REGISTRO"
FALTAN="xdg-utils qt6-translations-l10n qt6-base-dev" bash "$arbol/scripts/gralo.sh" --uno "dos tres"
tiene '^apt-get .*install .*qt6-base-dev' || falla "gralo.sh no instala qt6-base-dev"
tiene '^apt-get .*install .*xdg-utils' || falla "gralo.sh no instala xdg-utils"
tiene '^apt-get .*install .*qt6-translations-l10n' || falla "gralo.sh no instala qt6-translations-l10n"
tiene 'imagemagick' && falla "se instala imagemagick"
tiene '^cmake --build build .*--target gralo' || falla "gralo.sh no construye solo el programa"
grep '^cmake --build' "$REGISTRO" | grep -qv -- '--target gralo' && falla "gralo.sh construye algo más que el programa"
tiene '^gralo --uno dos tres$' || falla "gralo.sh no arranca el programa con sus argumentos"

# Everything installed: nothing is installed again, nor the lists updated.
: > "$REGISTRO"
FALTAN="" bash "$arbol/scripts/gralo.sh"
tiene '^apt-get' && falla "se llama a apt-get con todo instalado"

# The test command builds everything and runs the tests.
: > "$REGISTRO"
FALTAN="" bash "$arbol/scripts/test.sh"
tiene '^cmake --build build' || falla "test.sh no construye"
tiene '--target' && falla "test.sh no construye todo"
tiene '^ctest ' || falla "test.sh no pasa las pruebas"
tiene '^gralo' && falla "test.sh arranca el programa"

exit $((fallos > 0))
