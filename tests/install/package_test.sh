#!/usr/bin/env bash
# Builds the Debian package from a build directory, unpacks it into a temporary root and
# runs the unpacked programs from an unrelated directory, as an installed copy runs.
# Usage: package_test.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack=$1
build=$2
version=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# As the README's package line: an empty environment but for a UTF-8 locale, which cpack's
# archiver needs for the Chinese file names.
env -i PATH="$PATH" HOME="$scratch" LC_ALL=C.UTF-8 \
  "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack"; }
deb=$scratch/out/velmora_${version}_amd64.deb
[[ -f $deb ]] || fail "no $(basename "$deb") in: $(ls "$scratch/out")"

# Control fields: dependencies computed from the programs and a font with Chinese glyphs,
# the recommended and suggested extras.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libicu libstdc++6 'fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei'; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
[[ $(dpkg-deb -f "$deb" Recommends) == qt6-translations-l10n ]] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
[[ $(dpkg-deb -f "$deb" Suggests) == xdg-utils ]] || fail "Suggests: $(dpkg-deb -f "$deb" Suggests)"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
[[ -e $root/usr/include || -e $root/usr/lib ]] && fail "the core's development files are in the package"
for file in usr/bin/Velmora usr/bin/idcard usr/share/velmora/使用说明.txt usr/share/velmora/身份证号地区头/北京.kov \
            usr/share/applications/velmora.desktop usr/share/icons/hicolor/48x48/apps/velmora.png \
            usr/share/man/man1/idcard.1.gz usr/share/man/man1/Velmora.1.gz \
            usr/share/bash-completion/completions/idcard usr/share/doc/velmora/copyright; do
  [[ -f $root/$file ]] || fail "missing $file"
done
for program in Velmora idcard; do
  readelf -S "$root/usr/bin/$program" | grep -qE '\.(symtab|debug_info)' && fail "$program is not stripped"
done
for page in idcard Velmora; do
  zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q '^\.TH' || fail "$page.1.gz is no manual page"
done
grep -qx 'Exec=Velmora' "$root/usr/share/applications/velmora.desktop" || fail "desktop entry's Exec"
grep -q '/' "$root/usr/share/applications/velmora.desktop" && fail "desktop entry holds a path"

# The programs, started from a directory that has nothing to do with them.
elsewhere=$scratch/elsewhere
mkdir -p "$elsewhere"
cd "$elsewhere"
# As in a container or over su: no locale, no login session (so no XDG_RUNTIME_DIR).
run() { env -i PATH=/usr/bin:/bin HOME="$scratch" "$@"; }

expected=$'11010519491231002X\tvalid\t北京 市辖区 朝阳区\t女\t1949年12月31日'
actual=$(run "$root/usr/bin/idcard" verify 11010519491231002X) || fail "idcard verify exited with $?"
[[ $actual == "$expected" ]] || fail "idcard verify said: $actual"
actual=$(run "$root/usr/bin/idcard" verify --history 110103194912310027) || fail "idcard verify --history exited with $?"
[[ $actual == *$'\tformer 1980–2009\t110101 北京 市辖区 东城区' ]] || fail "idcard verify --history said: $actual"
actual=$(run "$root/usr/bin/idcard" lookup 320302) || fail "idcard lookup exited with $?"
[[ $actual == $'320302\t江苏 徐州市 鼓楼区' ]] || fail "idcard lookup said: $actual"

run VELMORA_SELF_CHECK=江苏 QT_QPA_PLATFORM=offscreen "$root/usr/bin/Velmora" >"$scratch/cities" 2>"$scratch/errors" ||
  fail "Velmora exited with $?: $(cat "$scratch/errors")"
grep -qx '南京市' "$scratch/cities" && grep -qx '徐州市' "$scratch/cities" ||
  fail "Velmora listed these cities of 江苏: $(cat "$scratch/cities")"
[[ $(wc -l <"$scratch/cities") == 13 ]] || fail "江苏 has 13 cities, Velmora listed: $(cat "$scratch/cities")"
[[ ! -s $scratch/errors ]] || fail "Velmora printed: $(cat "$scratch/errors")"
[[ -z $(ls -A "$elsewhere") ]] || fail "something was written: $(ls -A "$elsewhere")"

echo "package $(basename "$deb") checked"

# The SQL functions' package, when the modules were built: each module where its engine looks,
# stripped, with its scripts (PostgreSQL's upgrade, MariaDB's install and uninstall), and
# nothing of the programs.
sql_deb=$scratch/out/velmora-sql_${version}_amd64.deb
if compgen -G "$build/sql/*/velmora.so" >/dev/null; then
  [[ -f $sql_deb ]] || fail "no $(basename "$sql_deb") in: $(ls "$scratch/out")"
  sql_root=$scratch/sql-root
  dpkg-deb -x "$sql_deb" "$sql_root"
  [[ -e $sql_root/usr/bin ]] && fail "the programs are in the SQL package"
  for engine in sqlite postgresql mariadb; do
    [[ -f $build/sql/$engine/velmora.so ]] || continue
    case $engine in
      sqlite) module=usr/lib/sqlite3/velmora.so ;;
      postgresql) module=usr/lib/postgresql/15/lib/velmora.so
        [[ -f $sql_root/usr/share/postgresql/15/extension/velmora.control ]] || fail "missing velmora.control"
        compgen -G "$sql_root/usr/share/postgresql/15/extension/velmora--1.0--*.sql" >/dev/null ||
          fail "missing the extension's upgrade from 1.0" ;;
      mariadb) module=usr/lib/mysql/plugin/velmora.so
        for script in mariadb-install.sql mariadb-uninstall.sql; do
          [[ -f $sql_root/usr/share/velmora/$script ]] || fail "missing /usr/share/velmora/$script"
        done ;;
    esac
    [[ -f $sql_root/$module ]] || fail "missing $module"
    readelf -S "$sql_root/$module" | grep -qE '\.(symtab|debug_info)' && fail "$module is not stripped"
  done
  echo "package $(basename "$sql_deb") checked"
fi

# The Calc add-in's package, when it was built: the extension unpacked where LibreOffice finds
# bundled extensions, its module stripped, depending on LibreOffice Calc; and that very tree,
# taken in by a headless Calc with a private profile, answers a formula.
calc_deb=$scratch/out/velmora-calc_${version}_amd64.deb
if [[ -f $build/calc/velmora-calc.oxt ]]; then
  [[ -f $calc_deb ]] || fail "no $(basename "$calc_deb") in: $(ls "$scratch/out")"
  calc_root=$scratch/calc-root
  dpkg-deb -x "$calc_deb" "$calc_root"
  extension=$calc_root/usr/lib/libreoffice/share/extensions/velmora-calc
  for file in velmora_calc.so velmora.rdb velmora.component CalcAddIns.xcu description.xml META-INF/manifest.xml; do
    [[ -f $extension/$file ]] || fail "missing $file in the extension"
  done
  [[ -e $calc_root/usr/bin ]] && fail "the programs are in the Calc package"
  readelf -S "$extension/velmora_calc.so" | grep -qE '\.(symtab|debug_info)' && fail "velmora_calc.so is not stripped"
  [[ $(dpkg-deb -f "$calc_deb" Depends) == *libreoffice-calc* ]] || fail "Depends: $(dpkg-deb -f "$calc_deb" Depends)"
  if [[ -x /usr/lib/libreoffice/program/soffice ]]; then
    printf 'number,place\n11010519491231002X,=IDCARD_PLACE(A2)\n' >"$scratch/place.csv"
    env -i PATH=/usr/bin:/bin HOME="$scratch" timeout -k 5 120 /usr/lib/libreoffice/program/soffice \
      -env:UserInstallation="file://$scratch/profile" \
      -env:BUNDLED_EXTENSIONS="file://$calc_root/usr/lib/libreoffice/share/extensions" \
      --headless --norestore --infilter="CSV:44,34,76,1,1/2,1033,false,false,false,false,false,-1,true" \
      --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true,false,false' \
      --outdir "$scratch/calc-out" "$scratch/place.csv" >"$scratch/soffice.log" 2>&1 ||
      { cat "$scratch/soffice.log" >&2; fail "soffice"; }
    grep -qx '11010519491231002X,北京 市辖区 朝阳区' "$scratch/calc-out/place.csv" ||
      fail "Calc answered: $(cat "$scratch/calc-out/place.csv")"
  fi
  echo "package $(basename "$calc_deb") checked"
fi
