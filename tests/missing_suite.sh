#!/bin/sh
# The test that stands for a suite this machine cannot run: it names what is missing, and is
# skipped (77) on a developer's machine but fails under CI (CI set, as CI services set it), where
# every suite must run.
echo "$1"
case "${CI:-}" in
  "" | 0 | false) exit 77 ;;
  *) exit 1 ;;
esac
