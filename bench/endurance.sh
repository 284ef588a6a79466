#!/usr/bin/env bash
# Long runs of the whole game on the manual clock: 200 practice matches and 200 online matches against the server's
# bot, then random input over several seeds: without a server, with the stand-in server on a free loopback port, and
# bent towards online play at a stand-in server of the run's own, with and without faults armed at that server. Never
# part of the tests.
#
#   bench/endurance.sh [PRESET] [INPUTS_PER_SEED]     PRESET is release (the default) or sanitize
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-release}"
inputs="${2:-20000}"
seeds=(1 2 3 4 5)
bin="build/$preset/bin"

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target tamblor_endurance stand_in_server -- -j3

status=0
echo "== 200 practice matches"
"$bin/tamblor_endurance" matches 200 || status=1
echo "== 200 online matches against the server's bot"
"$bin/tamblor_endurance" matches 200 --online || status=1

# Nothing listens on the discard port of loopback: every request is refused at once.
for seed in "${seeds[@]}"; do
    echo "== random input, seed $seed, no server"
    "$bin/tamblor_endurance" random "$seed" "$inputs" --server http://127.0.0.1:9/ || status=1
done

server_output="$(mktemp)"
"$bin/stand_in_server" --port 0 >"$server_output" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$server_output"' EXIT
for _ in $(seq 100); do
    [[ -s "$server_output" ]] && break
    sleep 0.1
done
address="$(head -n 1 "$server_output")"
for seed in "${seeds[@]}"; do
    echo "== random input, seed $seed, server $address"
    "$bin/tamblor_endurance" random "$seed" "$inputs" --server "$address" || status=1
done

for seed in "${seeds[@]}"; do
    echo "== random input bent towards online play, seed $seed"
    "$bin/tamblor_endurance" online "$seed" "$inputs" || status=1
done

for seed in "${seeds[@]}"; do
    echo "== the same with faults at the server, seed $seed"
    "$bin/tamblor_endurance" online "$seed" "$inputs" --faults || status=1
done
exit "$status"
