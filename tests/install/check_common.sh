# Sourced by the install and package checks: a scratch folder removed at exit, and fail, which
# reports a failed check and counts it in $failures.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
