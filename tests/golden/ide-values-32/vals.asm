; Values are 32-bit in the C-precedence expressions too: / % >> and the comparisons see
; the true value; the cut to 16 or 8 bits comes where a value is used.
BUSCLK:  EQU 24000000
BAUD:    EQU 9600
SCIBD:   EQU BUSCLK/16/BAUD
WIDE:    EQU 1<<16
         ORG $C000
start:   LDAA #msg>>8
         LDAB #msg&$FF
         LDD #SCIBD
         DC.W (1<<16)>>8,$FFFF%10,-4/2,-4>>1,$C124/256,msg/256,0x1F+0X1f
         DC.W $7FFF>>4,$8000>>4,$FFFF>>4,$10000>>4,-1>>31,1<<32
         DC.W $8000>$7FFF,$FFFF>0,-1<0,$10000==0,msg>$8000,WIDE!=0
         DC.W -2147483648/-1
count:   SET 70000
count:   SET count+1
         DC.W count/1000
         LDAA #WIDE>>8
         LDAA #WIDE
         LDX WIDE-1
         DCB.B 2,-129
         DCB.W 1,$12345
         DCB.B 1,-128
  IF start>$8000
         DC.B 1
  ENDIF
  IF WIDE==0
         DC.B 2
  ENDIF
  IF (WIDE-1)&$FFFF0000
         DC.B 3
  ENDIF
msg:     DC.B "hi"
