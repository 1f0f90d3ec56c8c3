#!/usr/bin/env bash
# Rejects an include that runs up the layers, so the design stays a fact of the tree:
#   core folders, lowest first: base i18n link model render settings programfile device upload editor
#   each core folder includes only itself and the folders before it; core includes no Qt,
#   no platform and no gui header; platform includes no gui header; the virtual sign's
#   engine (tools/virtual-sign/engine) includes only the core and itself.
# Prints one line per offending include and exits 1 when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
order=(base i18n link model render settings programfile device upload editor help)
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done

bad=0
report() { echo "$1: $2"; bad=1; }

while IFS= read -r file; do
  folder=${file#src/core/}
  folder=${folder%%/*}
  if [ -z "${rank[$folder]+set}" ]; then
    report "$file" "core folder '$folder' is not in the layer order of scripts/check-layers.sh"
    continue
  fi
  while IFS= read -r line; do
    include=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$line")
    case "$include" in
      core/*)
        target=${include#core/}
        target=${target%%/*}
        if [ -z "${rank[$target]+set}" ]; then
          report "$file" "includes $include from an unknown core folder"
        elif [ "${rank[$target]}" -gt "${rank[$folder]}" ]; then
          report "$file" "includes $include: core/$folder may only use folders before it (${order[*]})"
        fi ;;
      platform/* | gui/* | app/*) report "$file" "includes $include: the core uses no outer layer" ;;
      Q* | Qt*/*) report "$file" "includes <$include>: the core is plain C++ without Qt" ;;
    esac
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find src/core -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

while IFS= read -r hit; do
  report "${hit%%:*}" "includes a gui header: the platform layer sits below the forms"
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"gui/' src/platform || true)

# The virtual sign's engine stands on the core alone: no Qt, no platform, no host part.
while IFS= read -r hit; do
  report "${hit%%:*}" "includes ${hit#*:}: the sign engine uses only the core and itself"
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q|platform/|gui/|app/|host/)' \
           tools/virtual-sign/engine | sed -E 's/^([^:]+):[0-9]+:.*include[[:space:]]*[<"]([^>"]+)[>"].*/\1:\2/' || true)

if [ "$bad" -eq 0 ]; then
  echo "layers: every include points down the order"
fi
exit "$bad"
