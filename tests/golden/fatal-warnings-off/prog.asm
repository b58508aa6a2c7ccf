* One warning, in pass 2: the status counts it only with --fatal-warnings.
 org $1000
 ldaa #1 ,2
 nop
