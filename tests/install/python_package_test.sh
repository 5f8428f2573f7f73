#!/usr/bin/env bash
# Builds the package python3-velmora from a build directory, checks its control fields and
# files, unpacks it into a temporary root and imports the module from there with Debian's
# interpreter, from / and with an empty environment (but for the path to the unpacked root),
# as an installed copy is imported; the byte-compilation its postinst runs, and the clean-up
# of its prerm, run on the unpacked files.
# Usage: python_package_test.sh CPACK BUILD_DIR VERSION PYTHON
set -euo pipefail
cpack=$1
build=$2
version=$3
python=$4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

env -i PATH="$PATH" HOME="$scratch" LC_ALL=C.UTF-8 \
  "$cpack" -G DEB -D CPACK_COMPONENTS_ALL=PythonModule --config "$build/CPackConfig.cmake" -B "$scratch/out" \
  >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log" >&2; fail "cpack"; }
deb=$scratch/out/python3-velmora_${version}_amd64.deb
[[ -f $deb ]] || fail "no $(basename "$deb") in: $(ls "$scratch/out")"

field() { dpkg-deb -f "$deb" "$1"; }
python_version=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
depends=$(field Depends)
for wanted in "python3 (>= $python_version)" "python3 (<< " python3-numpy libstdc++6 libicu; do
  [[ $depends == *"$wanted"* ]] || fail "Depends lacks $wanted: $depends"
done
[[ $(field Recommends) == python3-pandas ]] || fail "Recommends: $(field Recommends)"
[[ $(field Suggests) == "python3-dask, python3-distributed" ]] || fail "Suggests: $(field Suggests)"
[[ $(field Section) == python ]] || fail "Section: $(field Section)"

control=$scratch/control
dpkg-deb -e "$deb" "$control"
grep -q 'py3compile -p python3-velmora' "$control/postinst" || fail "postinst does not byte-compile"
grep -q 'py3clean -p python3-velmora' "$control/prerm" || fail "prerm does not clean up"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
site=$root/usr/lib/python3/dist-packages
[[ -e $root/usr/bin || -e $root/usr/include ]] && fail "the package holds more than the module"
for file in velmora/__init__.py velmora/_accessor.py; do
  [[ -f $site/$file ]] || fail "missing $file"
done
extension=$(compgen -G "$site/velmora/_velmora.cpython-*.so") || fail "no extension in $site/velmora"
readelf -S "$extension" | grep -qE '\.(symtab|debug_info)' && fail "the extension is not stripped"
[[ $(readelf --dyn-syms --defined-only "$extension" | grep -c ' GLOBAL ') -le 2 ]] ||
  fail "the extension exports more than its entry point: $(readelf --dyn-syms --defined-only "$extension" | grep ' GLOBAL ')"
[[ -f $root/usr/share/doc/python3-velmora/copyright ]] || fail "no copyright"

# From /, with no locale and nothing of ours in the environment but the unpacked root.
cd /
run() { env -i PATH=/usr/bin:/bin HOME="$scratch" PYTHONPATH="$site" PYTHONDONTWRITEBYTECODE=1 "$python" "$@"; }
actual=$(run -c 'import pandas as pd, velmora; print(pd.Series(["11010519491231002X"]).idcard.verify().to_csv(index=False))') ||
  fail "import velmora exited with $?"
[[ $actual == *"True,,北京 市辖区 朝阳区,女,1949-12-31"* ]] || fail "the accessor said: $actual"
[[ $(run -c 'import velmora; print(velmora.__file__)') == "$site/velmora/__init__.py" ]] || fail "another velmora was imported"
run -c 'import velmora; help(velmora)' | grep -q 'as ``idcard verify`` does' || fail "help(velmora) says no more"

# What postinst and prerm do, on the unpacked files.
if command -v py3compile >/dev/null; then
  py3compile "$site/velmora"
  compgen -G "$site/velmora/__pycache__/__init__.cpython-*.pyc" >/dev/null || fail "py3compile made nothing"
  py3clean "$site/velmora"
  [[ -e $site/velmora/__pycache__ ]] && fail "py3clean left $(ls "$site/velmora/__pycache__")"
fi

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 || { cat "$scratch/lintian.log" >&2; fail "lintian"; }
fi
echo "package $(basename "$deb") checked"
